/*
 * Builds ZIP archives with minizip on top of a ReplacingFile. minizip does all its I/O through a
 * table of callbacks whose stream pointer is the writer's State, so writes and seeks land in the
 * ReplacingFile and the last file error is kept for messages. Callers open the writer, then for
 * each entry call start_entry, write and finish_entry, and end with close, which writes the
 * central directory. The archive is write-only: reads return nothing and seeking from the end
 * fails.
 */
#include "commands/zip_writer.hpp"

#include <minizip/zip.h>

#include <limits>

namespace murvel {

namespace {

constexpr int kDeflateLevel = 6;
// The upper byte 3 marks the maker as Unix, and the lower byte 20 is spec version 2.0.
constexpr uLong kMadeOnUnix = (3u << 8) | 20u;
// General-purpose bit 11 tells readers that entry names are UTF-8.
constexpr uLong kUtf8NamesFlag = 1u << 11;
// Unix mode 0100644 (a regular file, rw-r--r--) goes in the upper 16 bits of the external
// attributes.
constexpr uLong kRegularFile0644 = 0100644u << 16;
// Without ZIP64, an entry's sizes must fit in 32 bits.
constexpr std::uint64_t kLargestEntry = std::numeric_limits<std::uint32_t>::max();

}  // namespace

struct ZipWriter::State {
  ReplacingFile* file = nullptr;
  zipFile zip = nullptr;
  std::string file_error;  // the last failure of the file underneath
  // Counts the bytes written into the current entry; start_entry resets it.
  std::uint64_t entry_bytes = 0;

  ~State() {
    // An abandoned archive is finished as far as it goes; its temporary file is dropped
    // with the ReplacingFile anyway.
    if (zip) zipClose(zip, nullptr);
  }

  std::string error_text(int code) const {
    // A failure of the file underneath is reported in its own words, in place of minizip's code.
    if (!file_error.empty()) return file_error;
    switch (code) {
      case ZIP_PARAMERROR:
        return "invalid parameter";
      case ZIP_BADZIPFILE:
        return "bad zip file";
      case ZIP_INTERNALERROR:
        return "internal error in the zip writer";
      default:
        return "zip writer error " + std::to_string(code);
    }
  }
};

namespace {

// minizip reaches the file through these; the stream is the State itself.
voidpf open_stream(voidpf opaque, const void*, int) {
  // The stream handed back is the opaque pointer, which is the State from the table; the name and
  // mode are ignored.
  return opaque;
}
uLong read_stream(voidpf, voidpf, void*, uLong) {
  // Reads yield nothing, because the archive is only created and never read back.
  return 0;
}
uLong write_stream(voidpf, voidpf stream, const void* bytes, uLong length) {
  auto* state = static_cast<ZipWriter::State*>(stream);
  auto written = state->file->write(bytes, length);
  if (!written) {
    state->file_error = written.error();
    // Reporting 0 bytes tells minizip the write failed, and the kept text becomes the error
    // message.
    return 0;
  }
  return length;
}
ZPOS64_T tell_stream(voidpf, voidpf stream) {
  return static_cast<ZipWriter::State*>(stream)->file->position();
}
long seek_stream(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* state = static_cast<ZipWriter::State*>(stream);
  std::uint64_t target = offset;
  // A current-relative offset is made absolute here; a start-relative offset is used as it stands.
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) target += state->file->position();
  // Seeking from the end is refused.
  if (origin == ZLIB_FILEFUNC_SEEK_END) return -1;
  auto moved = state->file->seek(target);
  if (!moved) {
    state->file_error = moved.error();
    return -1;
  }
  return 0;
}
int close_stream(voidpf, voidpf) {
  return 0;
}
int error_of_stream(voidpf, voidpf stream) {
  // Returns nonzero once any file operation has failed.
  return static_cast<ZipWriter::State*>(stream)->file_error.empty() ? 0 : 1;
}

tm_zip dos_time_utc(std::time_t when) {
  std::tm utc{};
  bool known = gmtime_r(&when, &utc) != nullptr;
  int year = utc.tm_year + 1900;
  // DOS dates cover 1980 to 2107. Outside that range, or when gmtime_r fails, the entry gets 1
  // January 1980 00:00:00, since tm_mon 0 is January.
  if (!known || year < 1980 || year > 2107) return tm_zip{0, 0, 0, 1, 0, 1980};
  return tm_zip{static_cast<uInt>(utc.tm_sec),  static_cast<uInt>(utc.tm_min),
                static_cast<uInt>(utc.tm_hour), static_cast<uInt>(utc.tm_mday),
                static_cast<uInt>(utc.tm_mon),  static_cast<uInt>(year)};
}

}  // namespace

ZipWriter::ZipWriter(std::unique_ptr<State> state) : state_(std::move(state)) {}
ZipWriter::ZipWriter(ZipWriter&&) noexcept = default;
ZipWriter& ZipWriter::operator=(ZipWriter&&) noexcept = default;
ZipWriter::~ZipWriter() = default;

shell::Result<ZipWriter> ZipWriter::open(ReplacingFile& file) {
  auto state = std::make_unique<State>();
  state->file = &file;
  zlib_filefunc64_def functions{open_stream, read_stream,  write_stream,    tell_stream,
                                seek_stream, close_stream, error_of_stream, state.get()};
  // The name reaches only open_stream, which ignores it; APPEND_STATUS_CREATE starts a new
  // archive.
  state->zip = zipOpen2_64("archive", APPEND_STATUS_CREATE, nullptr, &functions);
  if (!state->zip) return shell::make_error(state->error_text(ZIP_ERRNO));
  return ZipWriter(std::move(state));
}

shell::Result<void> ZipWriter::start_entry(const std::string& name, std::time_t modified) {
  zip_fileinfo info{};
  info.tmz_date = dos_time_utc(modified);
  info.external_fa = kRegularFile0644;
  state_->entry_bytes = 0;
  // Raw deflate (negative window bits) at level 6, with no extra fields, comment or password,
  // made-by Unix and the UTF-8 flag. The final 0 leaves ZIP64 off.
  int code = zipOpenNewFileInZip4_64(
      state_->zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, kDeflateLevel,
      0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeOnUnix, kUtf8NamesFlag, 0);
  if (code != ZIP_OK) return shell::make_error(state_->error_text(code));
  return {};
}

shell::Result<void> ZipWriter::write(std::span<const std::uint8_t> bytes) {
  state_->entry_bytes += bytes.size();
  // The running total is checked before writing, so the chunk that crosses the limit fails. For
  // example, 4294967295 bytes followed by 1 more gives 4294967296, which is over the limit.
  if (state_->entry_bytes > kLargestEntry)
    return shell::make_error("Large file option has not been set");
  // zipWriteInFileInZip takes an unsigned length; the chunks the commands pass are small.
  int code = zipWriteInFileInZip(state_->zip, bytes.data(), static_cast<unsigned>(bytes.size()));
  if (code != ZIP_OK) return shell::make_error(state_->error_text(code));
  return {};
}

shell::Result<void> ZipWriter::finish_entry() {
  int code = zipCloseFileInZip(state_->zip);
  if (code != ZIP_OK) return shell::make_error(state_->error_text(code));
  return {};
}

shell::Result<void> ZipWriter::close() {
  int code = zipClose(state_->zip, nullptr);
  // The pointer is cleared even on failure, so the State's destructor does not close the archive a
  // second time.
  state_->zip = nullptr;
  if (code != ZIP_OK) return shell::make_error(state_->error_text(code));
  return {};
}

}  // namespace murvel
