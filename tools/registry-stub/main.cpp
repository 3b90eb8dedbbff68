// registry-stub: the stand-in registry server for the local trial run.
//   registry-stub --port 8080 --seed seed.json [--base-path P] [--user U] [--host H]
// The password is taken from the environment variable REGISTRY_STUB_PASSWORD (empty when unset),
// so that it does not show in the process list.
#include "RegistryStub.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

int Usage()
{
    std::cerr << "usage: registry-stub --port N [--seed FILE] [--base-path PATH] [--user NAME] "
                 "[--host ADDRESS]\n"
                 "       password from REGISTRY_STUB_PASSWORD\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    registry_stub::Options options;
    std::string host = "127.0.0.1";
    std::string seedFile;
    int port = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const std::string value = argv[++i];
        if (arg == "--port")
            port = std::atoi(value.c_str());
        else if (arg == "--seed")
            seedFile = value;
        else if (arg == "--base-path")
            options.basePath = value;
        else if (arg == "--user")
            options.user = value;
        else if (arg == "--host")
            host = value;
        else
            return Usage();
    }
    if (port <= 0 || port > 65535)
        return Usage();
    if (const char* password = std::getenv("REGISTRY_STUB_PASSWORD"))
        options.password = password;

    registry_stub::RegistryStub stub(options);
    if (!seedFile.empty()) {
        std::ifstream in(seedFile);
        const registry_stub::Json seed = registry_stub::Json::parse(in, nullptr, false);
        if (!in || seed.is_discarded() || !seed.is_object()) {
            std::cerr << "registry-stub: cannot read the seed file " << seedFile << "\n";
            return 1;
        }
        stub.Seed(seed);
    }

    // The line tells a waiting script that requests can come: printed only once the port is ours.
    const auto bound = [&] {
        std::cout << "registry-stub listening on http://" << host << ":" << port << options.basePath
                  << std::endl;
    };
    if (!stub.Listen(host, port, bound)) {
        std::cerr << "registry-stub: cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    return 0;
}
