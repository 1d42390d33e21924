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
        Other,     ///< anything else (a damaged file, an input/output error)
    };

    StoreError(Kind kind, const std::string& message) : std::runtime_error(message), _kind(kind) {}

    Kind GetKind() const { return _kind; }

  private:
    Kind _kind;
};
