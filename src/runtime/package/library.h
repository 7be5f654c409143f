#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace inkstride {

class Clip;
class Package;
struct Symbol;

namespace svg {
class Document;
}

// The classes of every file under content/library, by name. Each is compiled when first asked for.
class Library {
public:
    Library();

    bool has(std::string_view className) const;

    // Never null: a missing or malformed class gives a logged error and an empty clip.
    Clip* create(std::string_view className);

    // Null, with a logged error, for a missing or malformed class.
    std::shared_ptr<const Symbol> symbol(std::string_view className);

    // Compiles these classes of the library several at a time, on the raster workers, as symbol() would one by one.
    void compileAll(const std::vector<std::string>& classNames);

    std::vector<std::string> classNames() const;
    std::string whereIs(std::string_view className) const;  // "file:line"

    // Lets go of these classes' compiled forms, and of whatever else compiled from the library that no clip holds any
    // longer: for art that was drawn once into bitmaps. A class asked for again is compiled again.
    void forget(std::span<const std::string_view> classNames);

    // Lets lookups also find the classes of this package (the loaded level), in place of the one joined before.
    void join(std::shared_ptr<Package> package) { joined_ = std::move(package); }

private:
    std::map<std::string, svg::Document*, std::less<>> homes_;
    std::mutex compiledLock_;  // compileAll() fills it from several threads
    std::map<std::string, std::shared_ptr<const Symbol>, std::less<>> compiled_;
    std::shared_ptr<Package> joined_;
};

Library& library();

}  // namespace inkstride
