#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// A JSON value read member by member with each type and range checked. A member that is
/// missing, of the wrong type or out of range throws std::runtime_error naming where it is, as in
/// "out/checkpoint.json: player.report.rows[3]: not an integer in 0..2147483647".
class JsonReader {
  public:
    /// where names the document (a file name) and starts every message; path is where value sits
    /// in it (empty for its root).
    explicit JsonReader(const nlohmann::ordered_json& value, std::string where, std::string path = std::string());

    /// The member of an object.
    JsonReader operator[](const std::string& name) const;
    /// The element of an array.
    JsonReader operator[](size_t index) const;
    /// Elements of an array.
    size_t Size() const;
    /// Member names of an object, in document order.
    std::vector<std::string> Names() const;

    double Number(double lowest, double highest) const;
    int64_t Integer(int64_t lowest, int64_t highest) const;
    bool Boolean() const;
    std::string Text() const;
    const nlohmann::ordered_json& Value() const { return _value; }

    [[noreturn]] void Fail(const std::string& what) const;

  private:
    const nlohmann::ordered_json& _value;
    std::string _where;
    /// Member path below the document, empty at its root.
    std::string _path;
};
