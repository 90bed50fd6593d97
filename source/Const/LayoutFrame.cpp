#include "Const/Layout.h"

namespace Layout
{
const std::vector<Item>& frameItems()
{
    static const std::vector<Item> items {};
    return items;
}
} // namespace Layout
