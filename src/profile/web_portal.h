#pragma once

namespace inkstride {

// A web page that embeds the game may choose the first level, through `Main::pageAddress` and
// `Main::pageParameters`. Without a page this does nothing.
void takeLevelChoiceFromPage();

}  // namespace inkstride
