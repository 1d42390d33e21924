/*
 * Walks a parsed JSON document and checks each value as it is read. Indexing by name or position
 * yields a new reader on the same document with the path extended, and the typed getters test type
 * and range before converting. Every refusal goes through Fail, which builds the message from the
 * document name and that path, so the first bad value ends the read with an exception.
 */
#include "util/JsonReader.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "util/GameHelper.h"

JsonReader::JsonReader(const nlohmann::ordered_json& value, std::string where, std::string path)
    : _value(value), _where(std::move(where)), _path(std::move(path)) {}

void JsonReader::Fail(const std::string& what) const {
    // What is wrong may quote a value of the file; it is escaped as the names are.
    const std::string shown = GameHelper::Printable(what);
    // Only what is escaped here, since operator[] escapes names before joining them to the path.
    throw std::runtime_error(_path.empty() ? fmt::format("{}: {}", _where, shown)
                                           : fmt::format("{}: {}: {}", _where, _path, shown));
}

JsonReader JsonReader::operator[](const std::string& name) const {
    // Names come from the file too; one with a newline or an escape must not forge a message.
    const std::string shown = GameHelper::Printable(name);
    const std::string path = _path.empty() ? shown : _path + "." + shown;
    if (!_value.is_object()) {
        Fail("not an object");
    }
    auto it = _value.find(name);
    if (it == _value.end()) {
        // A temporary reader with the member's path reports the error, so the message names the
        // missing member and not the object searched.
        JsonReader(_value, _where, path).Fail("missing");
    }
    return JsonReader(*it, _where, path);
}

JsonReader JsonReader::operator[](size_t index) const {
    // Size() also refuses a value that is no array, before the unchecked library access below.
    if (index >= Size()) {
        Fail(fmt::format("has no element {}", index));
    }
    return JsonReader(_value[index], _where, fmt::format("{}[{}]", _path, index));
}

size_t JsonReader::Size() const {
    if (!_value.is_array()) {
        Fail("not an array");
    }
    return _value.size();
}

std::vector<std::string> JsonReader::Names() const {
    if (!_value.is_object()) {
        Fail("not an object");
    }
    std::vector<std::string> names;
    for (const auto& item : _value.items()) {
        names.push_back(item.key());
    }
    return names;
}

double JsonReader::Number(double lowest, double highest) const {
    // The type test comes first because get throws the library's own exception on other types. NaN
    // needs isfinite, as it compares false with both bounds.
    if (!_value.is_number() || !std::isfinite(_value.get<double>()) || _value.get<double>() < lowest ||
        _value.get<double>() > highest) {
        Fail(fmt::format("not a number in {:g}..{:g}", lowest, highest));
    }
    return _value.get<double>();
}

int64_t JsonReader::Int64(int64_t lowest, int64_t highest) const {
    // The library can hold integers as unsigned. 9223372036854775808 would turn negative in
    // get<int64_t>() and could pass a negative lowest, so it is refused before that conversion.
    const bool fits = _value.is_number_integer() &&
                      (!_value.is_number_unsigned() ||
                       _value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
    if (!fits || _value.get<int64_t>() < lowest || _value.get<int64_t>() > highest) {
        Fail(fmt::format("not an integer in {}..{}", lowest, highest));
    }
    return _value.get<int64_t>();
}

int32_t JsonReader::Int32(int32_t lowest, int32_t highest) const {
    // The cast loses nothing, since both bounds are int32 values.
    return static_cast<int32_t>(Int64(lowest, highest));
}

bool JsonReader::Boolean() const {
    if (!_value.is_boolean()) {
        Fail("not true or false");
    }
    return _value.get<bool>();
}

std::string JsonReader::Text() const {
    if (!_value.is_string()) {
        Fail("not a text");
    }
    return _value.get<std::string>();
}
