#pragma once

#include <string_view>
#include <vector>

#include "runtime/display/clip.h"

namespace inkstride {

// A message card: rises into the bottom right corner, pushes older cards up, and slides off to the right.
class popupMessage : public Clip {
public:
    explicit popupMessage(std::string_view message);

    static inline std::vector<Ref<popupMessage>> popupsArray;  // the cards showing, oldest first

    void popupEnterFrame();

private:
    static void makeRoom();

    int anchorY = 450;
    int lifetime = 0;
    double moveRL = 0;
};

}  // namespace inkstride
