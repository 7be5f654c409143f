#pragma once

#include "runtime/display/clip.h"

namespace inkstride {

// The list of languages.
class languageSelector : public Clip {
public:
    languageSelector() : Clip("languageSelector") {}

    // Switches to the language of the entry whose button was pressed; false for any other press.
    bool levelClicked(const Clip* pressed) const;
};

}  // namespace inkstride
