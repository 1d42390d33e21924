#pragma once

#include <stdexcept>
#include <string>

/// A failure of the save store, with the kind of trouble the player can be told about.
class StoreError : public std::runtime_error {
  public:
    enum class Kind {
        ReadOnly,  ///< the file or its folder may not be written
        Locked,    ///< another program holds the database
        Full,      ///< the disk is full
        Damaged,   ///< the file is not a database, or its pages do not hold together
        Other,     ///< anything else (an input/output error)
    };

    StoreError(Kind kind, const std::string& message) : std::runtime_error(message), _kind(kind) {}

    Kind GetKind() const { return _kind; }

  private:
    Kind _kind;
};
