/*
 * Fills one evolution node from the table stream, in stored order.
 */
#include "core/EvolutionTableData.h"

#include "core/BinaryReader.h"
#include "core/TextTable.h"

void EvolutionTableData::Load(BinaryReader& reader) {
    _entry = reader.ReadInt32();
    _column = reader.ReadInt32();
    _row = reader.ReadInt32();
    _need = reader.ReadInt32();
    _cost = reader.ReadInt32();
    _param0 = reader.ReadInt32();
    _param1 = reader.ReadInt32();
    _name = reader.ReadString();
    _description = reader.ReadString();
}

// Only the description is a key to look up; the name is used as read.
std::string EvolutionTableData::Description() const {
    return TextTable::Get(_description);
}
