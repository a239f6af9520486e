/*
 * Runs sheaflow::Main on the joined arguments and prints its message, which may accompany success
 * too.
 */
#include <cstdio>
#include <string>

#include "sheaflow/main_mod.h"

int main(int argc, char** argv) {
    std::string message;
    int status = sheaflow::Main(sheaflow::JoinArguments(argc, argv), message);
    if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
    return status;
}
