/*
 * Makes a pressed entry's language the current one, in the settings and the texts, and then has
 * the text bubbles swapped.
 */
#include "hud/language_selector.h"

#include "objects/static_interact_objects.h"
#include "runtime/core/lists.h"
#include "runtime/package/texts.h"
#include "shell/main.h"

namespace inkstride {

bool languageSelector::levelClicked(const Clip* pressed) const {
    if (!pressed) return false;
    for (const Clip* entry : children()) {
        const int index = entry->props.integer("door", -1);
        // An entry without a "door" gets -1, which is no index, and is passed over.
        if (!hasIndex(kLanguages, index) || pressed->parent() != entry) continue;
        Main::localSettings.language = kLanguages[index];
        texts::setLanguage(kLanguages[index]);
        staticInteractObjects::swapTextBubbles();
        return true;
    }
    return false;
}

}  // namespace inkstride
