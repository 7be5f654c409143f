// Loosely typed data: the properties of placed objects, save records and peer messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/core/numbers.h"

namespace inkstride {

class Value;

// Absent entries are the list's holes.
using ValueList = std::vector<Value>;

// Keys with values, in the order first set. An absent key is not 0, false or "".
class Record {
public:
    using Entry = std::pair<std::string, Value>;

    Record();
    Record(std::initializer_list<Entry> entries);
    Record(const Record&);
    Record(Record&&) noexcept;
    Record& operator=(const Record&);
    Record& operator=(Record&&) noexcept;
    ~Record();

    bool has(std::string_view key) const;
    const Value& get(std::string_view key) const;  // an absent Value when the key is missing
    Value& slot(std::string_view key);             // adds the key when it is missing
    void set(std::string_view key, Value value);
    void erase(std::string_view key);
    const std::vector<Entry>& entries() const { return entries_; }

    // Each gives the fallback for an absent key and otherwise converts as Value does.
    double number(std::string_view key, double fallback = kNaN) const;
    int integer(std::string_view key, int fallback = 0) const;
    bool flag(std::string_view key, bool fallback = false) const;
    std::string text(std::string_view key, std::string_view fallback = "") const;

    bool operator==(const Record& other) const;

private:
    std::vector<Entry> entries_;
};

class Value {
public:
    Value() = default;  // absent
    Value(bool flag) : data_(flag) {}
    Value(double number) : data_(number) {}
    Value(int number) : data_(static_cast<double>(number)) {}
    Value(unsigned number) : data_(static_cast<double>(number)) {}
    Value(const char* text) : data_(std::string(text)) {}
    Value(std::string_view text) : data_(std::string(text)) {}
    Value(std::string text) : data_(std::move(text)) {}
    Value(ValueList list) : data_(std::move(list)) {}
    Value(Record record) : data_(std::move(record)) {}

    bool isAbsent() const { return std::holds_alternative<std::monostate>(data_); }
    bool isFlag() const { return std::holds_alternative<bool>(data_); }
    bool isNumber() const { return std::holds_alternative<double>(data_); }
    bool isText() const { return std::holds_alternative<std::string>(data_); }

    double number() const;  // flags give 0 or 1, numerals in text their value, all else NaN
    int integer() const { return toInt(number()); }
    bool flag() const;         // false for absent, false, 0, NaN and ""
    std::string text() const;  // numbers and flags are written out; absent, lists and records give ""

    // Null when the value is of another type.
    const ValueList* list() const { return std::get_if<ValueList>(&data_); }
    ValueList* list() { return std::get_if<ValueList>(&data_); }
    const Record* record() const { return std::get_if<Record>(&data_); }
    Record* record() { return std::get_if<Record>(&data_); }

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, double, std::string, ValueList, Record> data_;
};

// JSON's null is an absent value; NaN and infinities are written as null. On failure `error` gets the cause.
std::optional<Value> parseJson(std::string_view json, std::string* error = nullptr);
std::string toJson(const Value& value, bool indented = false);

}  // namespace inkstride
