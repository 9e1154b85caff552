/*
 * Chooses a content form from a buffer's first byte, builds the matching reader, checks its header
 * against a tag adjusted to that form, and saves content through a writer of the chosen form into
 * an atomic file. The same first-byte test drives reader choice, tag adjustment and header
 * peeking: a buffer starting with 'T' is text and anything else is binary. SaveContentFile commits
 * only when the caller's callback returns true and the writer counted no errors; otherwise it
 * abandons the file and logs the path.
 */
#include "content/gx_content_file.h"

#include <cstring>

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_binary_writer.h"
#include "content/gx_content_text_reader.h"
#include "content/gx_content_text_writer.h"
#include "platform/gx_atomic_file.h"

namespace gx {

ContentForm DetectContentForm(const GxBinBuffer& buffer) {
    return buffer.GetFirstByte() == 'T' ? ContentForm::Text : ContentForm::Binary;
}

std::unique_ptr<GxContentReaderBase> CreateContentReader(const GxBinBuffer& buffer) {
    if (DetectContentForm(buffer) == ContentForm::Text) {
        return std::make_unique<GxContentTextReader>(buffer);
    }
    return std::make_unique<GxContentBinaryReader>(buffer);
}

std::string ContentTagForForm(const char* binaryTag, ContentForm form) {
    std::string tag = binaryTag ? binaryTag : "";
    // Only a leading 'B' is switched, so "Bxyz" becomes "Txyz" for text, while a tag starting with
    // anything else is used unchanged in both forms.
    if (form == ContentForm::Text && !tag.empty() && tag[0] == 'B')
        tag[0] = 'T';
    return tag;
}

std::unique_ptr<GxContentReaderBase> OpenContentReader(const GxBinBuffer& buffer,
                                                       const char* binaryTag, GxU32* version) {
    std::unique_ptr<GxContentReaderBase> reader = CreateContentReader(buffer);
    const std::string tag = ContentTagForForm(binaryTag, DetectContentForm(buffer));
    // On a header mismatch the reader has already reported and counted the failure; it is dropped
    // here and the caller gets null.
    if (!reader->ReadFileHeader(tag.c_str(), version))
        return nullptr;
    return reader;
}

std::string PeekContentHeaderTag(const GxBinBuffer& buffer) {
    const char* data = reinterpret_cast<const char*>(buffer.GetData());
    const std::size_t size = buffer.GetSize();
    if (!data)
        return {};
    if (DetectContentForm(buffer) == ContentForm::Text) {
        // For text, the tag is the first field, which ends at the first TAB, line end or NUL, or
        // at the end of the buffer.
        std::size_t end = 0;
        while (end < size && data[end] != '\t' && data[end] != '\n' && data[end] != '\r' &&
               data[end] != 0) {
            ++end;
        }
        return std::string(data, end);
    }
    // For binary, a buffer under 20 bytes gives an empty tag; otherwise the tag is at most 15
    // bytes from the start, cut at the first NUL.
    if (size < 20)
        return {};
    return std::string(data, strnlen(data, 15));
}

bool SaveContentFile(const std::u16string& path, ContentForm form,
                     const std::function<bool(GxContentWriterBase&)>& write) {
    GxAtomicFileWriter file(path);
    if (!file.Open()) {
        LogError(u"Error/SaveContentFile/File open error:%s\n", path);
        return false;
    }
    bool ok = false;
    if (form == ContentForm::Text) {
        GxContentTextWriter writer(&file);
        // Both tests are needed because the writer keeps going after a refused write, so the
        // callback can return true over a partly written file.
        ok = write(writer) && writer.GetErrorCount() == 0;
    } else {
        GxContentBinaryWriter writer(&file);
        ok = write(writer) && writer.GetErrorCount() == 0;
    }
    // Commit is attempted only when writing succeeded; a failed commit also ends in Abandon and
    // the error log.
    if (ok && file.Commit())
        return true;
    file.Abandon();
    LogError(u"Error/SaveContentFile/File write error:%s\n", path);
    return false;
}

}  // namespace gx
