// How a record class describes its table. One list of fields drives JSON in and out, SELECT and the local schema.
#pragma once

#include "platform/rest/Json.h"

#include <type_traits>
#include <vector>

using TID = std::int64_t;

// The base of whatever a SELECT can be read into.
struct TRow {};

// The base of every record class. Each has a `static const TOrmTable& Table()`.
struct TOrm : TRow {
    TID ID = 0;
};

enum class TFieldKind { Integer, Real, Text, CreateTime, ModTime };

struct TOrmField {
    std::string_view Name;
    TFieldKind Kind;
    TValue (*Get)(const TRow& row);
    void (*Set)(TRow& row, const TValue& value); // only with a value that the field Accepts
    std::int64_t MemberCount = 0;                // of an enumeration

    // Whether a comma-separated list of columns names it. The empty list stands for all of them.
    bool IsAmong(std::string_view columns) const;

    // Null always fits, and reads as 0 or the empty text.
    bool Accepts(const TValue& value) const
    {
        if (const auto* whole = std::get_if<std::int64_t>(&value))
            return Kind != TFieldKind::Text && (MemberCount == 0 || (*whole >= 0 && *whole < MemberCount));
        if (std::holds_alternative<std::string_view>(value))
            return Kind == TFieldKind::Text;
        return Kind == TFieldKind::Real || std::holds_alternative<std::monostate>(value);
    }
};

using TOrmFields = std::vector<TOrmField>;

struct TOrmTable {
    std::string_view Name;
    TOrmFields Fields; // without the ID

    const TOrmField* Find(std::string_view name) const;
};

struct TOrmModel {
    std::string Root;
    std::vector<const TOrmTable*> Tables;

    const TOrmTable* Find(std::string_view name) const;
};

namespace Detail {

template <auto Member>
struct TFieldAccess;

template <class TOwner, class TMember, TMember TOwner::*Member>
struct TFieldAccess<Member> {
    static constexpr TFieldKind Kind = std::is_same_v<TMember, std::string> ? TFieldKind::Text
                                       : std::is_same_v<TMember, double>    ? TFieldKind::Real
                                                                            : TFieldKind::Integer;

    static TValue Get(const TRow& row)
    {
        const TMember& member = static_cast<const TOwner&>(row).*Member;
        if constexpr (Kind == TFieldKind::Text)
            return std::string_view(member);
        else if constexpr (Kind == TFieldKind::Real)
            return member;
        else
            return std::int64_t(member);
    }

    static void Set(TRow& row, const TValue& value)
    {
        TMember& member = static_cast<TOwner&>(row).*Member;
        if constexpr (Kind == TFieldKind::Text) {
            const auto* text = std::get_if<std::string_view>(&value);
            member = text ? *text : std::string_view();
        } else if (const auto* real = std::get_if<double>(&value)) {
            member = TMember(*real);
        } else {
            const auto* whole = std::get_if<std::int64_t>(&value);
            member = TMember(whole ? *whole : 0);
        }
    }
};

} // namespace Detail

// A field of a raw query needs no name: it takes the column at its position.
template <auto Member>
TOrmField Field(std::string_view name = {}, TFieldKind kind = Detail::TFieldAccess<Member>::Kind)
{
    return {name, kind, Detail::TFieldAccess<Member>::Get, Detail::TFieldAccess<Member>::Set};
}

// An enumeration is stored as its ordinal; its caption table says how many there are.
template <auto Member, class TCaptions>
TOrmField EnumField(const TCaptions& captions, std::string_view name = {})
{
    TOrmField field = Field<Member>(name);
    field.MemberCount = std::int64_t(captions.size());
    return field;
}
