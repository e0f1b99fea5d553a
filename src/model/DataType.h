#pragma once

#include <cstdint>
#include <string>

namespace norvane {

// The scalar types an attribute can have, as codes 0 to 26.
enum class DataType : int32_t {
    NoDataType = 0,
    Integer,
    SmallInt,
    Numeric,
    Decimal,
    Real,
    DoublePrecision,
    Float,
    Char,
    Varchar,
    Clob,
    NChar,
    NCharVarying,
    NClob,
    Bit,
    BitVarying,
    Blob,
    Date,
    Time,
    Timestamp,
    TimeWithTimeZone,
    TimestampWithTimeZone,
    IntervalDate,
    IntervalTime,
    Boolean,
    Array,
    AnonymousRow,
};

constexpr int32_t DataTypeCount = 27;

// Which size parameters a data type uses.
enum class SizeParameters { None, Length, WidthAndLength, LengthAndElementType };

// The name of a data type code; a code outside 0 to 26 has the empty name.
std::string DataTypeName(int32_t code);
SizeParameters DataTypeParameters(int32_t code);

} // namespace norvane
