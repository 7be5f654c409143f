// How an element is placed in its group, and how a group's still art is merged.
#pragma once

#include <memory>
#include <vector>

#include "runtime/package/keys.h"
#include "runtime/package/style.h"

namespace inkstride::svg {

Record propsOf(const Element& element);

// Reads an element's name, properties, frames, place and keys.
Slot readSlot(const Element& element, const Style& style, std::shared_ptr<const Symbol> content,
              const Timeline& timeline);

// A pose as it is seen from outside a space that carries it.
Pose carried(const Pose& pose, const Matrix& space);

// The places that data-repeat and data-along ask for; none without them.
std::vector<Matrix> repeatPlaces(const Element& element);
std::vector<Slot> repeated(const Slot& slot, const std::vector<Matrix>& places);

bool isStill(const Symbol& symbol);

// Gives a symbol its children. Neighbours that never move and that code cannot name become one drawing.
std::shared_ptr<const Symbol> finishGroup(Symbol symbol, std::vector<Slot> slots);

// What a <use> of a plain element shows. The element's properties pass to the <use>.
std::shared_ptr<const Symbol> asOneSymbol(std::vector<Slot> slots, int frames);

}  // namespace inkstride::svg
