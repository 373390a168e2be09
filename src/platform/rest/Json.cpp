#include "platform/rest/JsonReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

void AppendText(std::string& json, std::string_view text)
{
    json += '"';
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < ' ') {
            json += fmt::format("\\u{:04x}", int(c));
            continue;
        }
        if (c == '"' || c == '\\')
            json += '\\';
        json += c;
    }
    json += '"';
}

// For a text that someone has typed. The parser alone rejects a damaged one whole, so here it gets one value at a time.
class TMemberReader {
public:
    explicit TMemberReader(std::string_view json) : FJson(json) {}

    TStatus Read(const std::function<TStatus(std::string_view key, const TValue&)>& take)
    {
        Skip("\xEF\xBB\xBF"); // the byte order mark that Windows editors add
        if (!Skip("{"))
            return Refused("the opening brace is missing");
        for (bool first = true; !Skip("}"); first = false) {
            if (!first && !Skip(","))
                return Refused("a comma or the closing brace is missing");
            const TValue name = TakeValue().value_or(TValue());
            if (!std::holds_alternative<std::string_view>(name))
                return Refused("a key in double quotes is expected");
            const std::string key(std::get<std::string_view>(name));
            if (!Skip(":"))
                return Refused(fmt::format("the colon after \"{}\" is missing", key));
            const std::optional<TValue> value = TakeValue();
            if (!value)
                return Refused(
                    fmt::format("the value of \"{}\" is neither a valid text in double quotes nor a number", key));
            if (TStatus taken = take(key, *value); !taken)
                return taken;
        }
        if (Next() < FJson.size())
            return Refused("something follows the closing brace");
        return {};
    }

    // Where the last thing that was read ends.
    auto Line() const { return 1 + std::ranges::count(FJson.substr(0, FAt), '\n'); }

private:
    size_t Next() const { return std::min(FJson.find_first_not_of(" \t\r\n", FAt), FJson.size()); }

    bool Skip(std::string_view mark)
    {
        const bool found = FJson.substr(Next()).starts_with(mark);
        if (found)
            FAt = Next() + mark.size();
        return found;
    }

    // A text lasts until the next call.
    std::optional<TValue> TakeValue()
    {
        const size_t start = FAt = Next();
        size_t end = FJson.find_first_of(" \t\r\n,:}", start);
        if (FJson.substr(start).starts_with('"')) {
            for (end = start + 1; end < FJson.size() && FJson[end] != '"';)
                end += FJson[end] == '\\' ? 2 : 1;
            ++end;
        }
        const std::string_view token = FJson.substr(start, end - start);
        try {
            const TValue value = ReadValue(FParser.parse(token.data(), token.size()));
            FAt += token.size();
            return value;
        } catch (const simdjson::simdjson_error&) {
            return std::nullopt;
        }
    }

    std::string_view FJson;
    size_t FAt = 0;
    simdjson::dom::parser FParser;
};

// A text in JSON, with its quotes and escapes, as QJsonDocument reads it.
QString Unquoted(const QByteArray& token)
{
    return QJsonDocument::fromJson('[' + token + ']').array().first().toString();
}

// Without its quotes and escapes, and with U+FFFD for each byte that is not UTF-8.
std::string ReadableText(std::string_view token)
{
    return Unquoted(QString::fromUtf8(token.data(), qsizetype(token.size())).toUtf8()).toStdString();
}

// QJsonDocument takes a control character inside a text, as a tab, which the parser refuses whole. So those become
// spaces, and a text that held any is read again from what it was.
std::vector<size_t> BlankControlCharacters(std::string& json)
{
    std::vector<size_t> offsets;
    bool inText = false;
    for (size_t at = 0; at < json.size(); ++at) {
        const char c = json[at];
        if (!inText) {
            inText = c == '"';
        } else if (c == '\\') {
            ++at;
        } else if (c == '"') {
            inText = false;
        } else if (static_cast<unsigned char>(c) < ' ') {
            offsets.push_back(at);
            json[at] = ' ';
        }
    }
    return offsets;
}

// Throws simdjson_error for any fault but a text that is not UTF-8 in a list of texts.
class TLenientReader {
public:
    TLenientReader(std::string json, std::vector<TForeignText>& leftOut)
        : FOriginal(json), FJson(std::move(json)), FDamage(FJson), FControls(BlankControlCharacters(FJson)),
          FLeftOut(leftOut)
    {
    }

    QJsonValue Read()
    {
        simdjson::ondemand::parser parser;
        simdjson::ondemand::document document = parser.iterate(Padded(FJson));
        FDamage.Locate(FJson);
        QJsonValue value = Convert(document.get_value());
        if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
            throw simdjson::simdjson_error(simdjson::TRAILING_CONTENT);
        return value;
    }

private:
    QJsonValue Convert(simdjson::ondemand::value value)
    {
        using enum simdjson::ondemand::json_type;
        switch (value.type()) {
        case array:
            return ConvertList(value.get_array());
        case object: {
            QJsonObject members;
            for (simdjson::ondemand::field member : value.get_object()) {
                const std::string_view key = Quoted(member.key().raw());
                Require(!FDamage.Covers(key));
                const QString name = Text(key, member.unescaped_key());
                members.insert(name, Convert(member.value()));
            }
            return members;
        }
        case string: {
            Require(!FDamage.Covers(value));
            const std::string_view token = value.raw_json_token();
            return Text(token, std::string_view(value));
        }
        case boolean:
            return bool(value);
        case null:
            Require(value.is_null());
            return QJsonValue::Null;
        default:
            if (std::int64_t whole = 0; value.get(whole) == simdjson::SUCCESS)
                return qint64(whole);
            return double(value);
        }
    }

    QJsonArray ConvertList(simdjson::ondemand::array list)
    {
        QJsonArray kept;
        bool onlyTexts = true;
        size_t index = 0;
        for (simdjson::ondemand::value entry : list) {
            const bool text = entry.type() == simdjson::ondemand::json_type::string;
            onlyTexts = onlyTexts && text;
            if (text && FDamage.Covers(entry)) {
                const std::string_view token = entry.raw_json_token();
                FLeftOut.push_back({index, ReadableText(FOriginal.substr(FDamage.Offset(token), token.size()))});
            } else {
                kept.append(Convert(entry));
            }
            ++index;
        }
        Require(onlyTexts || size_t(kept.size()) == index);
        return kept;
    }

    // A key with its quotes, from the first byte within them. The parser has found its end already.
    static std::string_view Quoted(const char* key)
    {
        size_t length = 0;
        while (key[length] != '"')
            length += key[length] == '\\' ? 2 : 1;
        return {key - 1, length + 2};
    }

    // As the parser has read the text of the token, but as QJsonDocument reads one that held a control character.
    QString Text(std::string_view token, std::string_view read) const
    {
        const size_t start = FDamage.Offset(token);
        const auto next = std::ranges::lower_bound(FControls, start);
        if (next == FControls.end() || *next >= start + token.size())
            return QString::fromUtf8(read.data(), qsizetype(read.size()));
        return Unquoted(QByteArray::fromStdString(FOriginal.substr(start, token.size())));
    }

    static void Require(bool condition)
    {
        if (!condition)
            throw simdjson::simdjson_error(simdjson::INCORRECT_TYPE);
    }

    const std::string FOriginal;
    std::string FJson;
    TDamage FDamage;
    const std::vector<size_t> FControls; // offsets, in order
    std::vector<TForeignText>& FLeftOut;
};

} // namespace

void AppendJson(std::string& json, const TValue& value)
{
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        const fmt::format_int digits(*whole);
        json.append(digits.data(), digits.size());
    } else if (const auto* text = std::get_if<std::string_view>(&value)) {
        AppendText(json, *text);
    } else if (const auto* real = std::get_if<double>(&value); real && std::isfinite(*real)) {
        json += fmt::to_string(*real);
    } else {
        json += "null";
    }
}

bool IsUtf8(std::string_view text)
{
    // Most cells are short and plain ASCII, which a simple look tells faster than the parser's check.
    constexpr size_t shortText = 64;
    if (text.size() <= shortText && std::ranges::none_of(text, [](char c) { return c & 0x80; }))
        return true;
    return simdjson::validate_utf8(text);
}

TStatus ReadJsonMembers(std::string_view json, const std::function<TStatus(std::string_view key, const TValue&)>& take)
{
    TMemberReader reader(json);
    const TStatus read = reader.Read(take);
    return read ? read : Refused(fmt::format("line {}: {}", reader.Line(), read.Failure().Message));
}

QJsonValue ParseJsonLeavingOut(std::string json, std::vector<TForeignText>& leftOut)
{
    leftOut.clear();
    try {
        return TLenientReader(std::move(json), leftOut).Read();
    } catch (const simdjson::simdjson_error&) {
        leftOut.clear();
        return QJsonValue::Undefined;
    }
}
