/*
 * Fills one ball kind's row from the table stream. The row keeps text keys, and the name methods
 * look the text up at each call.
 */
#include "core/BallTableData.h"

#include "core/BinaryReader.h"
#include "core/TextTable.h"

void BallTableData::Load(BinaryReader& reader) {
    // The reads must follow the stored order, since one skipped or swapped value shifts all that
    // follow.
    _entry = reader.ReadInt32();
    _icon = reader.ReadString();
    _anim = reader.ReadString();
    _createCost = reader.ReadInt32();
    _createCostMul = reader.ReadFloat();
    _speed = reader.ReadInt32();
    _power = reader.ReadInt32();
    _powerAdd = reader.ReadInt32();
    _powerCost = reader.ReadInt32();
    _powerCostMul = reader.ReadFloat();
    _prime = reader.ReadInt32();
    _primeAdd = reader.ReadInt32();
    _primeCost = reader.ReadInt32();
    _primeCostMul = reader.ReadFloat();
    _primeMaxLevel = reader.ReadInt32();
    _primeSpeed = reader.ReadBool();
    _primeName = reader.ReadString();
    _name = reader.ReadString();
    _description = reader.ReadString();
    int32_t colorCount = reader.ReadInt32();
    // Loading into a used row would otherwise append to its old colour. A count of zero or less
    // leaves the list empty.
    _color.clear();
    for (int32_t i = 0; i < colorCount; ++i) {
        _color.push_back(reader.ReadByte());
    }
}

std::string BallTableData::PrimeName() const {
    return TextTable::Get(_primeName);
}

std::string BallTableData::Name() const {
    return TextTable::Get(_name);
}

std::string BallTableData::Description() const {
    return TextTable::Get(_description);
}
