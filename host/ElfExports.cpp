/*
 * Finds the file of a loaded library and lists the symbols it offers to others. libraryPath asks
 * the dynamic loader for the file name; exportedNames maps a file, checks its ELF header and
 * section table, then reads names from each dynamic symbol section and the string table linked to
 * it. Offsets and sizes come from the file itself, so they are checked against the mapped size
 * before use.
 */
#include "host/ElfExports.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace host {

std::string libraryPath(void* dlHandle) {
    struct link_map* map = nullptr;
    // The loader gives the main program an empty name, so an empty result means no usable path and
    // the caller needs its own fallback, as Host::load has.
    if (!dlHandle || dlinfo(dlHandle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
    return map->l_name;
}

namespace {

// The file mapped read-only: only the pages of the headers and the dynamic symbol and string
// tables are ever touched, so a library with tens of megabytes of debug information costs a few
// pages, not a read of the whole file.
class MappedFile {
public:
    // Failure to open, measure or map leaves data_ null instead of throwing; exportedNames then
    // reports "not an ELF file". An empty file is passed over because mmap refuses a length of
    // zero.
    explicit MappedFile(const std::string& path) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st;
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            // The mapping outlives the descriptor, so closing fd afterwards is fine.
            void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                data_ = static_cast<const char*>(p);
                size_ = size_t(st.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data_) ::munmap(const_cast<char*>(data_), size_);
    }
    // A copy would unmap the same pages a second time.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    const char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    const char* data_ = nullptr;
    size_t size_ = 0;
};

// Subtracts instead of adding, so a huge off or len cannot wrap around: with size 100, off 90 and
// len 20, the test 20 <= 10 fails.
bool within(uint64_t off, uint64_t len, size_t size) { return off <= size && len <= size - off; }

}  // namespace

std::vector<std::string> exportedNames(const std::string& path) {
    MappedFile file(path);
    const char* data = file.data();
    const size_t size = file.size();
    auto fail = [&](const char* why) { return std::runtime_error(path + ": " + why); };
    if (!data || size < sizeof(Elf64_Ehdr) || std::memcmp(data, ELFMAG, SELFMAG) != 0) throw fail("not an ELF file");
    if (data[EI_CLASS] != ELFCLASS64) throw fail("not a 64-bit ELF file");
    Elf64_Ehdr eh;
    std::memcpy(&eh, data, sizeof eh);
    if (eh.e_shoff == 0 || eh.e_shentsize != sizeof(Elf64_Shdr) ||
        !within(eh.e_shoff, uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr), size))
        throw fail("bad section table");
    std::vector<Elf64_Shdr> sh(eh.e_shnum);
    std::memcpy(sh.data(), data + eh.e_shoff, sh.size() * sizeof(Elf64_Shdr));

    std::vector<std::string> names;
    for (const auto& s : sh) {
        if (s.sh_type != SHT_DYNSYM) continue;
        if (s.sh_link >= sh.size()) throw fail("bad symbol table link");
        const auto& str = sh[s.sh_link];
        if (!within(s.sh_offset, s.sh_size, size) || !within(str.sh_offset, str.sh_size, size)) throw fail("truncated");
        size_t n = s.sh_size / sizeof(Elf64_Sym);
        // Entry 0 of an ELF symbol table is reserved and names nothing.
        for (size_t i = 1; i < n; ++i) {
            Elf64_Sym sym;
            std::memcpy(&sym, data + s.sh_offset + i * sizeof(Elf64_Sym), sizeof sym);
            int bind = ELF64_ST_BIND(sym.st_info), type = ELF64_ST_TYPE(sym.st_info);
            if (sym.st_shndx == SHN_UNDEF) continue;
            if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
            if (type != STT_FUNC && type != STT_OBJECT) continue;
            if (ELF64_ST_VISIBILITY(sym.st_other) != STV_DEFAULT) continue;
            if (sym.st_name >= str.sh_size) continue;
            const char* nm = data + str.sh_offset + sym.st_name;
            // The length is capped at the end of the string table, so a last name without its
            // terminator is not read past it.
            names.emplace_back(nm, strnlen(nm, str.sh_size - sym.st_name));
        }
    }
    // unique drops only neighbouring duplicates, so the sort must come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace host
