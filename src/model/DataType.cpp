/*
 * Maps data type codes to their names and to the size parameters each type takes, through a table
 * indexed by the code. A code outside the table gives the empty name and no parameters instead of
 * failing.
 */
#include "DataType.h"

#include <array>

namespace norvane {

namespace {

struct DataTypeInfo
{
    const char *name;
    SizeParameters parameters;
};

// The entries must stay in the order of the DataType enumeration, because the code is the index.
// For example, code 9 must be VARCHAR, which takes a length.
constexpr std::array<DataTypeInfo, DataTypeCount> dataTypes{{
    {"NO DATATYPE", SizeParameters::None},
    {"INTEGER", SizeParameters::None},
    {"SMALLINT", SizeParameters::None},
    {"NUMERIC", SizeParameters::WidthAndLength},
    {"DECIMAL", SizeParameters::WidthAndLength},
    {"REAL", SizeParameters::None},
    {"DOUBLE PRECISION", SizeParameters::None},
    {"FLOAT", SizeParameters::None},
    {"CHAR", SizeParameters::Length},
    {"VARCHAR", SizeParameters::Length},
    {"CLOB", SizeParameters::Length},
    {"NCHAR", SizeParameters::Length},
    {"NCHAR VARYING", SizeParameters::Length},
    {"NCLOB", SizeParameters::Length},
    {"BIT", SizeParameters::Length},
    {"BIT VARYING", SizeParameters::Length},
    {"BLOB", SizeParameters::Length},
    {"DATE", SizeParameters::None},
    {"TIME", SizeParameters::None},
    {"TIMESTAMP", SizeParameters::None},
    {"TIME WITH TIME ZONE", SizeParameters::None},
    {"TIMESTAMP WITH TIME ZONE", SizeParameters::None},
    {"INTERVAL DATE", SizeParameters::None},
    {"INTERVAL TIME", SizeParameters::None},
    {"BOOLEAN", SizeParameters::None},
    {"ARRAY", SizeParameters::LengthAndElementType},
    {"ANONYMOUS ROW", SizeParameters::None},
}};

// Both ends are checked because codes come from files and the clipboard and may be negative.
bool Valid(int32_t code)
{
    return code >= 0 && code < DataTypeCount;
}

} // namespace

std::string DataTypeName(int32_t code)
{
    // The table name is copied into a new string. An invalid code gives an empty one.
    return Valid(code) ? dataTypes[static_cast<size_t>(code)].name : "";
}

SizeParameters DataTypeParameters(int32_t code)
{
    return Valid(code) ? dataTypes[static_cast<size_t>(code)].parameters : SizeParameters::None;
}

} // namespace norvane
