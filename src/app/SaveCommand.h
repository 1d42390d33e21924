#pragma once

#include <iosfwd>
#include <string>

struct SaveOptions {
    std::string savePath;
    std::string assetsDir;
    /// The document to import.
    std::string file;
};

/// `brickstorm save export`: prints the stored profile and options, as the game would load them,
/// as one JSON document {"version": 1, "profile": ..., "options": ...}. Repairs the loading needed
/// go to err. Changes nothing; a save that is not there is refused. Returns the exit code.
int RunSaveExport(const SaveOptions& options, std::ostream& out, std::ostream& err);

/// `brickstorm save import FILE`: reads a document as export prints it (one without a version is
/// of the first) and checks every member as the loader does; one of a later version, nested too
/// deep, not readable, needing any repair or holding a member the game would drop is refused,
/// naming each member, with the store untouched; so is a save that is not there. Otherwise both records are
/// replaced in one transaction that keeps the replaced texts under "<key>.before-import" (or the first free
/// "<key>.before-import.N"). Returns the exit code.
int RunSaveImport(const SaveOptions& options, std::ostream& out, std::ostream& err);
