/*
 * Reads and writes JSON as Values, looks up Record entries by key, and converts a Value to a
 * number, flag or text. parseJson() goes through fromJson() and toJson() through asJson(), each
 * calling itself for nested lists and records. A missing key and a null both come out as an absent
 * Value, which the Record getters answer with their fallback.
 */
#include "runtime/core/value.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace inkstride {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kDeepestNesting = 64;
// Below 2^53 a whole double is exact and fits in 64 bits.
constexpr double kLargestExactInteger = 0x1p53;

Value fromJson(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    if (json.is_array()) {
        ValueList list;
        for (const Json& item : json) list.push_back(fromJson(item));
        return list;
    }
    if (json.is_object()) {
        Record record;
        for (const auto& [key, item] : json.items()) record.set(key, fromJson(item));
        return record;
    }
    return {};
}

Json asJson(const Value& value) {
    if (value.isFlag()) return value.flag();
    if (value.isText()) return value.text();
    if (value.isNumber()) {
        const double number = value.number();
        // 3.0 is written as 3 and 0.5 stays 0.5. NaN fails the test and is written as null by the
        // library.
        const bool whole = std::abs(number) < kLargestExactInteger && number == std::floor(number);
        return whole ? Json(static_cast<std::int64_t>(number)) : Json(number);
    }
    if (const ValueList* list = value.list()) {
        Json json = Json::array();
        for (const Value& item : *list) json.push_back(asJson(item));
        return json;
    }
    if (const Record* record = value.record()) {
        Json json = Json::object();
        for (const auto& [key, item] : record->entries()) {
            // An absent entry is left out, while an absent list item becomes null to hold its
            // place.
            if (!item.isAbsent()) json[key] = asJson(item);
        }
        return json;
    }
    return nullptr;
}

}  // namespace

Record::Record() = default;
Record::Record(std::initializer_list<Entry> entries) : entries_(entries) {}
Record::Record(const Record&) = default;
Record::Record(Record&&) noexcept = default;
Record& Record::operator=(const Record&) = default;
Record& Record::operator=(Record&&) noexcept = default;
Record::~Record() = default;

bool Record::has(std::string_view key) const {
    return !get(key).isAbsent();
}

const Value& Record::get(std::string_view key) const {
    static const Value absent;
    const auto found = std::ranges::find(entries_, key, &Entry::first);
    return found == entries_.end() ? absent : found->second;
}

// Adds an absent entry for a new key, so has() stays false until a value is stored.
Value& Record::slot(std::string_view key) {
    const auto found = std::ranges::find(entries_, key, &Entry::first);
    return found == entries_.end() ? entries_.emplace_back(std::string(key), Value()).second : found->second;
}

void Record::set(std::string_view key, Value value) {
    slot(key) = std::move(value);
}

void Record::erase(std::string_view key) {
    std::erase_if(entries_, [key](const Entry& entry) { return entry.first == key; });
}

// The fallback is for an absent key alone: text such as "abc" gives NaN.
double Record::number(std::string_view key, double fallback) const {
    return has(key) ? get(key).number() : fallback;
}

int Record::integer(std::string_view key, int fallback) const {
    return has(key) ? get(key).integer() : fallback;
}

bool Record::flag(std::string_view key, bool fallback) const {
    return has(key) ? get(key).flag() : fallback;
}

std::string Record::text(std::string_view key, std::string_view fallback) const {
    return has(key) ? get(key).text() : std::string(fallback);
}

// Order does not count. Both directions are checked, since {a: 1} agrees with {a: 1, b: 2} but not
// the other way round.
bool Record::operator==(const Record& other) const {
    const auto agrees = [](const Record& a, const Record& b) {
        return std::ranges::all_of(a.entries_, [&b](const Entry& entry) { return b.get(entry.first) == entry.second; });
    };
    return agrees(*this, other) && agrees(other, *this);
}

double Value::number() const {
    if (const auto* number = std::get_if<double>(&data_)) return *number;
    if (const auto* flag = std::get_if<bool>(&data_)) return *flag ? 1 : 0;
    if (const auto* text = std::get_if<std::string>(&data_)) {
        double number = 0;
        const char* end = text->data() + text->size();
        // The whole text must be a number: 12 is read, while 12px stops at the p and gives NaN.
        if (std::from_chars(text->data(), end, number).ptr == end) return number;
    }
    return kNaN;
}

bool Value::flag() const {
    if (const auto* text = std::get_if<std::string>(&data_)) return !text->empty();
    // A list or record counts as true even when empty; 0, NaN and an absent value count as false.
    return list() || record() || sign(number()) != 0;
}

std::string Value::text() const {
    if (const auto* text = std::get_if<std::string>(&data_)) return *text;
    if (isFlag()) return flag() ? "true" : "false";
    return isNumber() ? fmt::format("{}", number()) : "";
}

// The kind counts too: true and 1 differ here, though number() gives 1 for both.
bool Value::operator==(const Value& other) const {
    return data_ == other.data_;
}

std::optional<Value> parseJson(std::string_view json, std::string* error) {
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        // Ends the parse; the catch below turns it into an ordinary failure. The limit also bounds
        // the recursion in fromJson().
        if (depth > kDeepestNesting) throw std::runtime_error("the data is nested too deeply");
        return true;
    };
    try {
        return fromJson(Json::parse(json, limitDepth));
    } catch (const std::exception& failure) {
        if (error) *error = failure.what();
        return std::nullopt;
    }
}

std::string toJson(const Value& value, bool indented) {
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return asJson(value).dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace inkstride
