#include "Const/Layout.h"

namespace Layout
{
const std::vector<Item>& programItems()
{
    static const std::vector<Item> items {};
    return items;
}
} // namespace Layout
