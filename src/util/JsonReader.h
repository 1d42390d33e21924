#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// A JSON value read member by member with each type and range checked. A member that is
/// missing, of the wrong type or out of range throws std::runtime_error naming where it is, as in
/// "out/checkpoint.json: player.report.rows[3].level: not an integer in 0..2147483647". The reader
/// only observes the value, which must outlive it.
class JsonReader {
  public:
    /// where names the document (a file name) and starts every message; path is where value sits
    /// in it (empty for its root).
    explicit JsonReader(const nlohmann::ordered_json& value, std::string where,
                        std::string path = std::string());

    /// The member of an object.
    JsonReader operator[](const std::string& name) const;
    /// The element of an array.
    JsonReader operator[](size_t index) const;
    /// Elements of an array.
    size_t Size() const;
    /// Member names of an object, in document order.
    std::vector<std::string> Names() const;

    /// A finite number in lowest..highest.
    double Number(double lowest, double highest) const;
    /// An integer in lowest..highest (a fraction or a number past the type is refused).
    int64_t Int64(int64_t lowest = 0, int64_t highest = std::numeric_limits<int64_t>::max()) const;
    int32_t Int32(int32_t lowest = 0, int32_t highest = std::numeric_limits<int32_t>::max()) const;
    bool Boolean() const;
    std::string Text() const;
    /// The value itself, unchecked.
    const nlohmann::ordered_json& Value() const { return _value; }

    /// Throws the error for this value: its place, then what.
    [[noreturn]] void Fail(const std::string& what) const;

  private:
    const nlohmann::ordered_json& _value;
    std::string _where;
    /// Member path below the document, empty at its root.
    std::string _path;
};
