// velkora: the client. See app/CommandLine.h for its options.

#include <iostream>
#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    // Skips argv[0], the program's name.
    std::vector<std::string> args(argv + 1, argv + argc);
    velkora::AppOptions options;
    std::string error;
    if (!velkora::ParseCommandLine(args, options, error)) {
        std::cerr << "velkora: " << error << "\n" << velkora::UsageText();
        // Status 2 marks a usage error and the text goes to stderr; requested help goes to stdout
        // with status 0.
        return 2;
    }
    if (options.help) {
        std::cout << velkora::UsageText();
        return 0;
    }
    // The client's result becomes the exit status.
    return velkora::RunClient(options);
}
