// The game's words: content/text/<Language>.txt, one "key = text" a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace inkstride::texts {

// The language of the text fields made from now on, unless their art names one. "English" at first.
void setLanguage(std::string_view language);
const std::string& language();

// A text that the language lacks is taken from English; one that English lacks too is a logged error and reads as
// its key.
std::string get(std::string_view key);
std::string get(std::string_view key, std::string_view language);
bool has(std::string_view key, std::string_view language);

std::vector<std::string> languages();
std::vector<std::string> keys(std::string_view language);

}  // namespace inkstride::texts
