/*
 * Writes and reads records as one Base64 text behind a mark character. Both sides keep one layout:
 * header, record count, checksum, then the bare values, so a reader must take them in the order
 * and with the types they were put. Every read goes through Take, which clears FSound for good
 * once the bytes run out, so a caller may read on and ask Sound at the end.
 */
#include "platform/rest/RecordArray.h"

#include <QtEndian>

namespace {

constexpr QChar Base64Mark(0xFFF0);
constexpr std::string_view Header("\x00\x0E", 2);
constexpr size_t ChecksumSize = 4; // always zeros

} // namespace

TRecordArrayWriter::TRecordArrayWriter(size_t count) : FBytes(Header.data(), Header.size())
{
    PutLength(count);
    FBytes.append(ChecksumSize, '\0');
}

void TRecordArrayWriter::PutInteger(std::int64_t value)
{
    char bytes[sizeof value];
    qToLittleEndian(qint64(value), bytes);
    FBytes.append(bytes, sizeof bytes);
}

void TRecordArrayWriter::PutText(std::string_view text)
{
    PutLength(text.size());
    FBytes.append(text.data(), qsizetype(text.size()));
}

void TRecordArrayWriter::PutLength(size_t length)
{
    // Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes AC 02.
    for (; length >= 0x80; length >>= 7)
        FBytes.append(char(length | 0x80));
    FBytes.append(char(length));
}

QString TRecordArrayWriter::Encoded() const
{
    return Base64Mark + QString::fromLatin1(FBytes.toBase64());
}

TRecordArrayReader::TRecordArrayReader(const QString& encoded)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(encoded.mid(1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    FBytes = decoded.decoded;
    FSound = encoded.startsWith(Base64Mark) && decoded && Take(Header.size()) == Header;
    FCount = TakeLength();
    Take(ChecksumSize);
}

std::int64_t TRecordArrayReader::TakeInteger()
{
    const std::string_view bytes = Take(sizeof(qint64));
    return FSound ? qFromLittleEndian<qint64>(bytes.data()) : 0;
}

std::string TRecordArrayReader::TakeText()
{
    return std::string(Take(TakeLength()));
}

std::string_view TRecordArrayReader::Take(size_t size)
{
    // Compares with what is left instead of adding to FNext, so that a huge size cannot wrap
    // round.
    FSound = FSound && size <= size_t(FBytes.size()) - FNext;
    if (!FSound)
        return {};
    FNext += size;
    return {FBytes.constData() + FNext - size, size};
}

size_t TRecordArrayReader::TakeLength()
{
    size_t length = 0;
    // At most five bytes, or 35 bits; a fifth that still announces another makes the reader
    // unsound.
    for (int shift = 0; shift < 35; shift += 7) {
        const std::string_view byte = Take(1);
        if (!FSound)
            break;
        length |= size_t(byte[0] & 0x7F) << shift;
        if (!(byte[0] & 0x80))
            return length;
    }
    FSound = false;
    return 0;
}
