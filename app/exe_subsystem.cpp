#include "app/exe_subsystem.h"

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace app {
namespace {

uint32_t LittleEndian(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

// Reads length bytes at offset; false when the file is shorter.
bool ReadAt(std::ifstream& file, uint32_t offset, unsigned char* buffer, int length) {
    file.clear();
    file.seekg(offset);
    file.read(reinterpret_cast<char*>(buffer), length);
    return file.gcount() == length;
}

}  // namespace

int16_t GetExeSubsystem(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -2;
    std::ifstream file(path, std::ios::binary);  // read only: a missing file is never created
    if (!file) return -2;
    unsigned char head[64] = {};
    if (!ReadAt(file, 0, head, 2)) return -1;
    if (head[0] == 0x7F || (head[0] == '#' && head[1] == '!')) {
        // Linux: an ELF program or a script with its execute bit stands for a console program.
        unsigned char elf[4] = {};
        const bool isElf =
            ReadAt(file, 0, elf, 4) && elf[1] == 'E' && elf[2] == 'L' && elf[3] == 'F';
        const bool executable = (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
        if ((isElf || head[0] == '#') && executable) return kConsoleSubsystem;
        return -1;
    }
    if (LittleEndian(head, 2) != 0x5A4D) return -1;  // "MZ"
    if (!ReadAt(file, 60, head, 4)) return -1;
    const uint32_t header = LittleEndian(head, 4);
    if (!ReadAt(file, header, head, 4) || LittleEndian(head, 4) != 17744) return -1;  // "PE\0\0"
    if (!ReadAt(file, header + 92, head, 2)) return -1;
    return static_cast<int16_t>(LittleEndian(head, 2));
}

}  // namespace app
