/*
 * Describes each sheet's layout as data, so that code handling rows can loop over properties
 * instead of knowing the row classes. Field pairs a property's name and encoding with a function
 * that calls the matching getter and converts the result through ToJson. MakeSheets lists these
 * for the six row types, and Sheets builds that list once and shares it with Find and outside
 * callers. The tables are constant after that, so references and pointers into them stay valid.
 */
#include "TableSchema.h"

#include <string>

#include <fmt/format.h>

#include "core/AchievementTableData.h"
#include "core/BallTableData.h"
#include "core/BossTableData.h"
#include "core/EvolutionTableData.h"
#include "core/LocalizationTableData.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"

namespace {

// Widening 1.1f directly to double would print about 1.10000002, while parsing the text "1.1"
// gives the double nearest to 1.1. An infinity or NaN also gets through the conversion, but the
// JSON writer prints it as null.
nlohmann::ordered_json ToJson(float value) {
    // The shortest text that reads back as the same float, so 1.1f dumps as 1.1.
    return nlohmann::ordered_json(std::stod(fmt::format("{}", value)));
}

// Takes the getter results that are not float. For a float both overloads match equally well, and
// the plain function above wins over a template.
template <class T>
nlohmann::ordered_json ToJson(const T& value) {
    return nlohmann::ordered_json(value);
}

// Row and Value are deduced from the getter, so one helper serves getters of different return
// types. Nothing compares type with Value: a property declared Int32 with a getter that returns a
// string would still compile, so the two must be kept in step by hand.
template <class Row, class Value>
FieldSpec Field(const char* name, FieldType type, Value (Row::*getter)() const) {
    // The getter is captured by value, so the function can outlive this call. The static_cast has
    // no runtime check: passing a row of another class is undefined behaviour, so callers must
    // pair a sheet's fields only with rows of that sheet.
    return {name, type,
            [getter](const ITableData& row) { return ToJson((static_cast<const Row&>(row).*getter)()); }};
}

std::vector<SheetSpec> MakeSheets() {
    using T = FieldType;
    using A = AchievementTableData;
    using B = BallTableData;
    using O = BossTableData;
    using E = EvolutionTableData;
    using L = LocalizationTableData;
    using N = TalentTableData;
    // The quoted name is what appears in the JSON and may differ from the getter, as with
    // "PrimeName", which is read through PrimeNameKey. The order matters at both levels: the
    // dumper walks the sheets and their fields as listed here.
    return {
        {TableDataSheet::Localization,
         {Field("Entry", T::Int32, &L::Entry), Field("Key", T::String, &L::Key),
          Field("Ref", T::Bool, &L::Ref), Field("English", T::String, &L::English),
          Field("Simplified", T::String, &L::Simplified), Field("Traditional", T::String, &L::Traditional),
          Field("Japanese", T::String, &L::Japanese)}},
        {TableDataSheet::Ball,
         {Field("Entry", T::Int32, &B::Entry),
          Field("Icon", T::String, &B::Icon),
          Field("Anim", T::String, &B::Anim),
          Field("CreateCost", T::Int32, &B::CreateCost),
          Field("CreateCostMul", T::Float, &B::CreateCostMul),
          Field("Speed", T::Int32, &B::Speed),
          Field("Power", T::Int32, &B::Power),
          Field("PowerAdd", T::Int32, &B::PowerAdd),
          Field("PowerCost", T::Int32, &B::PowerCost),
          Field("PowerCostMul", T::Float, &B::PowerCostMul),
          Field("Prime", T::Int32, &B::Prime),
          Field("PrimeAdd", T::Int32, &B::PrimeAdd),
          Field("PrimeCost", T::Int32, &B::PrimeCost),
          Field("PrimeCostMul", T::Float, &B::PrimeCostMul),
          Field("PrimeMaxLevel", T::Int32, &B::PrimeMaxLevel),
          Field("PrimeSpeed", T::Bool, &B::PrimeSpeed),
          Field("PrimeName", T::String, &B::PrimeNameKey),
          Field("Name", T::String, &B::NameKey),
          Field("Description", T::String, &B::DescriptionKey),
          Field("Color", T::Bytes, &B::Color)}},
        {TableDataSheet::Talent,
         {Field("Entry", T::Int32, &N::Entry), Field("Icon", T::String, &N::Icon),
          Field("Cost", T::Int32, &N::Cost), Field("CostMul", T::Int32, &N::CostMul),
          Field("Param", T::Int32, &N::Param), Field("ParamAdd", T::Int32, &N::ParamAdd),
          Field("ParamMul", T::Int32, &N::ParamMul), Field("MaxLevel", T::Int32, &N::MaxLevel),
          Field("Description", T::String, &N::DescriptionKey), Field("MaxDesc", T::String, &N::MaxDescKey)}},
        {TableDataSheet::Boss,
         {Field("Entry", T::Int32, &O::Entry), Field("Icon", T::String, &O::Icon),
          Field("Name", T::String, &O::NameKey), Field("Cost", T::Int32, &O::Cost),
          Field("Health", T::Int32, &O::Health), Field("Lives", T::Int32, &O::Lives),
          Field("Balls", T::Int32List, &O::Balls), Field("Mirror", T::Int32, &O::Mirror),
          Field("Cure", T::Int32, &O::Cure), Field("Limit", T::Int32, &O::Limit),
          Field("Freeze", T::Int32, &O::Freeze), Field("Shield", T::Int32, &O::Shield),
          Field("Wind", T::Int32, &O::Wind)}},
        {TableDataSheet::Evolution,
         {Field("Entry", T::Int32, &E::Entry), Field("Column", T::Int32, &E::Column),
          Field("Row", T::Int32, &E::Row), Field("Need", T::Int32, &E::Need),
          Field("Cost", T::Int32, &E::Cost), Field("Param0", T::Int32, &E::Param0),
          Field("Param1", T::Int32, &E::Param1), Field("Name", T::String, &E::Name),
          Field("Description", T::String, &E::DescriptionKey)}},
        {TableDataSheet::Achievement,
         {Field("Entry", T::Int32, &A::Entry), Field("Id", T::String, &A::Id),
          Field("Icon", T::String, &A::Icon), Field("Description", T::String, &A::DescriptionKey),
          Field("MaxValue", T::Int32, &A::MaxValue), Field("Param0", T::Int32, &A::Param0),
          Field("Param1", T::Int32, &A::Param1), Field("Reward", T::Int32, &A::Reward),
          Field("Series", T::Int32, &A::Series), Field("Short", T::Bool, &A::Short)}},
    };
}

}  // namespace

// The static is built on the first call, with thread-safe initialisation, and later calls return
// the same vector.
const std::vector<SheetSpec>& TableSchema::Sheets() {
    static const std::vector<SheetSpec> sheets = MakeSheets();
    return sheets;
}

// Compares names exactly, including case, in a linear search that is cheap for six sheets. The
// result points into the shared vector, so the caller must not delete it.
const SheetSpec* TableSchema::Find(const std::string& name) {
    for (const SheetSpec& sheet : Sheets()) {
        if (sheet.name == name) {
            return &sheet;
        }
    }
    return nullptr;
}
