// Stands in for After Effects in the build tests: writes each argument it was started with, one
// per line, to the file named by AE_STAND_IN_RECORD, then ends.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* record = std::getenv("AE_STAND_IN_RECORD");
    if (record == nullptr)
        return 2;
    std::FILE* file = std::fopen(record, "w");
    if (file == nullptr)
        return 3;
    for (int i = 1; i < argc; ++i)
        std::fprintf(file, "%s\n", argv[i]);
    std::fclose(file);
    return 0;
}
