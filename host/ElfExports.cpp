#include "host/ElfExports.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace host {

std::string libraryPath(void* dlHandle) {
    struct link_map* map = nullptr;
    if (!dlHandle || dlinfo(dlHandle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
    return map->l_name;
}

std::vector<std::string> exportedNames(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string data;
    if (in) {
        data.resize(size_t(in.tellg()));
        in.seekg(0);
        in.read(data.data(), std::streamsize(data.size()));
    }
    auto fail = [&](const char* why) { return std::runtime_error(path + ": " + why); };
    if (data.size() < sizeof(Elf64_Ehdr) || std::memcmp(data.data(), ELFMAG, SELFMAG) != 0) throw fail("not an ELF file");
    if (data[EI_CLASS] != ELFCLASS64) throw fail("not a 64-bit ELF file");
    Elf64_Ehdr eh;
    std::memcpy(&eh, data.data(), sizeof eh);
    if (eh.e_shoff == 0 || eh.e_shentsize != sizeof(Elf64_Shdr) ||
        eh.e_shoff + uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr) > data.size())
        throw fail("bad section table");
    std::vector<Elf64_Shdr> sh(eh.e_shnum);
    std::memcpy(sh.data(), data.data() + eh.e_shoff, sh.size() * sizeof(Elf64_Shdr));

    std::vector<std::string> names;
    for (const auto& s : sh) {
        if (s.sh_type != SHT_DYNSYM) continue;
        if (s.sh_link >= sh.size()) throw fail("bad symbol table link");
        const auto& str = sh[s.sh_link];
        if (s.sh_offset + s.sh_size > data.size() || str.sh_offset + str.sh_size > data.size()) throw fail("truncated");
        size_t n = s.sh_size / sizeof(Elf64_Sym);
        for (size_t i = 1; i < n; ++i) {
            Elf64_Sym sym;
            std::memcpy(&sym, data.data() + s.sh_offset + i * sizeof(Elf64_Sym), sizeof sym);
            int bind = ELF64_ST_BIND(sym.st_info), type = ELF64_ST_TYPE(sym.st_info);
            if (sym.st_shndx == SHN_UNDEF) continue;
            if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
            if (type != STT_FUNC && type != STT_OBJECT) continue;
            if (ELF64_ST_VISIBILITY(sym.st_other) != STV_DEFAULT) continue;
            if (sym.st_name >= str.sh_size) continue;
            const char* nm = data.data() + str.sh_offset + sym.st_name;
            names.emplace_back(nm, strnlen(nm, str.sh_size - sym.st_name));
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace host
