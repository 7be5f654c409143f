/*
 * Looks an action up by name in the six groups in turn, so a name found in an earlier group hides
 * the same name in a later one.
 */
#include "objects/triggers/trigger_action.h"

#include "runtime/core/lists.h"

namespace inkstride {

const TriggerAction* findTriggerAction(std::string_view name) {
    for (const auto group :
         {cameraActions, playerActions, creatureActions, messageActions, worldActions, storyActions}) {
        if (const TriggerAction* action = findByName(group(), name)) return action;
    }
    return nullptr;
}

}  // namespace inkstride
