#pragma once

#include <functional>

#include "objects/static_interact_objects.h"

namespace inkstride {

// A run of pages that spring open and shut by themselves.
class bigSpeechBubble : public staticInteractObjects {
public:
    bigSpeechBubble(int firstPage, int lastPage, std::function<void()> callBack = {});
};

}  // namespace inkstride
