/*
 * Fills one row field by field; each read starts where the last ended, so their order is fixed.
 */
#include "core/LocalizationTableData.h"

#include "core/BinaryReader.h"

void LocalizationTableData::Load(BinaryReader& reader) {
    _entry = reader.ReadInt32();
    _key = reader.ReadString();
    _ref = reader.ReadBool();
    _english = reader.ReadString();
    _simplified = reader.ReadString();
    _traditional = reader.ReadString();
    _japanese = reader.ReadString();
}
