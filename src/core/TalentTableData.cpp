/*
 * Loads a talent row and looks up its texts. The reads take the fields purely by position, so
 * their order must match the order in the data.
 */
#include "core/TalentTableData.h"

#include "core/BinaryReader.h"
#include "core/TextTable.h"

void TalentTableData::Load(BinaryReader& reader) {
    _entry = reader.ReadInt32();
    _icon = reader.ReadString();
    _cost = reader.ReadInt32();
    _costMul = reader.ReadInt32();
    _param = reader.ReadInt32();
    _paramAdd = reader.ReadInt32();
    _paramMul = reader.ReadInt32();
    _maxLevel = reader.ReadInt32();
    _description = reader.ReadString();
    _maxDesc = reader.ReadString();
}

// Looked up on each call, so a language change shows at the next one.
std::string TalentTableData::Description() const {
    return TextTable::Get(_description);
}

std::string TalentTableData::MaxDesc() const {
    return TextTable::Get(_maxDesc);
}
