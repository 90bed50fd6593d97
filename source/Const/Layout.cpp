/*
 * Joins the four groups' rows into one list, filters them by picture or finds one by name, in the
 * order frame, program, effects, pages.
 */
#include "Const/Layout.h"

namespace Layout
{
std::vector<Item> allItems()
{
    std::vector<Item> all;
    for (auto* group : { &frameItems(), &programItems(), &effectsItems(), &pageItems() })
        all.insert (all.end(), group->begin(), group->end());
    return all;
}

std::vector<Item> itemsForImage (int image)
{
    std::vector<Item> result;
    for (auto& item : allItems())
        if (item.image == image)
            result.push_back (item);
    return result;
}

juce::Rectangle<int> boundsOf (const char* name)
{
    const juce::String wanted (name);
    // The first match ends the search, so a later row with the same name is never returned.
    for (auto* group : { &frameItems(), &programItems(), &effectsItems(), &pageItems() })
        for (auto& item : *group)
            if (item.name != nullptr && wanted == item.name)
                return item.bounds;
    return {};
}
} // namespace Layout
