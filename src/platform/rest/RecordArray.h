// An array of records without field names, as a service sends it: binary, inside one JSON text.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

class TRecordArrayWriter {
public:
    explicit TRecordArrayWriter(size_t count);

    void PutInteger(std::int64_t value);
    void PutText(std::string_view text);
    QString Encoded() const;

private:
    void PutLength(size_t length);

    QByteArray FBytes;
};

// Reading past the end gives zeros and empty texts, and the reader is then no longer Sound.
class TRecordArrayReader {
public:
    explicit TRecordArrayReader(const QString& encoded);

    size_t Count() const { return FCount; }
    std::int64_t TakeInteger();
    std::string TakeText();
    bool Sound() const { return FSound; }
    bool AtEnd() const { return FNext == size_t(FBytes.size()); }

private:
    std::string_view Take(size_t size);
    size_t TakeLength();

    QByteArray FBytes;
    size_t FNext = 0;
    size_t FCount = 0;
    bool FSound = true;
};
