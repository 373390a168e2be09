/*
 * Builds a zip archive or an OLE2 compound file wholly in memory and hands back its bytes as a
 * string, or a refusal with the reason. The zip side can also open an archive on disk and test
 * that its entries are complete XML. ZipArchive passes its entries to AddEntry one by one, but
 * they are packed only in zip_close, so their contents must stay alive until ZipArchive returns.
 */
#include "platform/sheet/Containers.h"

#include <gsf/gsf.h>
#include <zip.h>

#include <memory>

namespace {

bool AddEntry(zip_t* archive, const TZipEntry& entry)
{
    constexpr zip_uint32_t quickLevel = 3;
    // The buffer is borrowed, not copied, and the last argument 0 leaves its ownership with the
    // caller.
    zip_source_t* source = zip_source_buffer(archive, entry.Content.data(), entry.Content.size(), 0);
    const zip_int64_t index = source ? zip_file_add(archive, entry.Name, source, 0) : -1;
    if (index < 0) {
        // zip_file_add takes over the source only when it succeeds, so after a failure it is freed
        // here; null is allowed.
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(archive, zip_uint64_t(index), entry.Compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                    entry.Compressed ? quickLevel : 0) == 0;
}

bool IsWholeXmlDocument(zip_t* archive, zip_uint64_t index)
{
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive, index, 0), zip_fclose);
    zip_stat_t facts;
    if (!file || zip_stat_index(archive, index, 0, &facts) != 0)
        return false;
    std::string xml(facts.size, '\0');
    if (zip_fread(file.get(), xml.data(), xml.size()) != zip_int64_t(xml.size()))
        return false;

    // An entry of nothing but line breaks becomes empty, since npos + 1 is 0, and then fails
    // below.
    xml.erase(xml.find_last_not_of("\r\n") + 1);
    const size_t root = xml.find('<', 1); // after the declaration
    const size_t nameEnd = xml.find_first_of(" >", root);
    // For a root element named sheet, nameEnd is the blank or bracket after that name, and the
    // text has to end in the closing tag of sheet.
    return nameEnd != xml.npos && xml.ends_with("</" + xml.substr(root + 1, nameEnd - root - 1) + '>');
}

} // namespace

TResult<std::string> ZipArchive(const std::vector<TZipEntry>& entries)
{
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_t* archive = memory ? zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr) : nullptr;
    if (!archive)
        return Refused("Cannot begin the zip archive.");
    // Without a second reference, zip_close would free the buffer before it is read back below.
    zip_source_keep(memory.get()); // the archive has taken over the first reference

    bool added = true;
    for (const TZipEntry& entry : entries)
        added = added && AddEntry(archive, entry);
    // zip_close leaves the archive open when it fails, so both failures end in zip_discard, and
    // the message is copied before that frees it.
    if (!added || zip_close(archive) != 0) {
        const std::string reason = zip_strerror(archive);
        zip_discard(archive);
        return Refused("Cannot make the zip archive: " + reason);
    }

    zip_stat_t facts;
    if (zip_source_stat(memory.get(), &facts) == 0 && zip_source_open(memory.get()) == 0) {
        std::string content(facts.size, '\0');
        if (zip_source_read(memory.get(), content.data(), content.size()) == zip_int64_t(content.size()))
            return content;
    }
    return Refused("Cannot read the zip archive back.");
}

bool HoldsWholeXmlDocuments(const std::string& zipFile)
{
    const std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip_open(zipFile.c_str(), ZIP_RDONLY, nullptr), zip_discard);
    const zip_int64_t count = archive ? zip_get_num_entries(archive.get(), 0) : 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        if (!IsWholeXmlDocument(archive.get(), zip_uint64_t(index)))
            return false;
    }
    return count > 0;
}

TResult<std::string> CompoundFile(const char* streamName, std::string_view content)
{
    using TOutput = std::unique_ptr<GsfOutput, void (*)(gpointer)>;
    const TOutput memory(gsf_output_memory_new(), g_object_unref);
    const TOutput file(GSF_OUTPUT(gsf_outfile_msole_new(memory.get())), g_object_unref);
    const TOutput stream(gsf_outfile_new_child(GSF_OUTFILE(file.get()), streamName, FALSE), g_object_unref);
    // The stream is closed before the file, whose closing completes the compound structure in
    // memory; the bytes are taken only then.
    if (!gsf_output_write(stream.get(), content.size(), reinterpret_cast<const guint8*>(content.data())) ||
        !gsf_output_close(stream.get()) || !gsf_output_close(file.get()))
        return Refused("Cannot make the compound file.");
    return std::string(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()))),
                       size_t(gsf_output_size(memory.get())));
}
