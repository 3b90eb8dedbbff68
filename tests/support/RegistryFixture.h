#pragma once

#include "RegistryStub.h"
#include "forms/uVodav19.h"
#include "support/TestConstants.h"

#include <QtTest>

#include <memory>
#include <string>
#include <vector>

// A stand-in registry that takes only the tests' registry account.
inline std::unique_ptr<registry_stub::RegistryStub> StubForTestAccount()
{
    return std::make_unique<registry_stub::RegistryStub>(registry_stub::Options{
        RegistryBasePath, RegistryUser.toStdString(), RegistryPassword.toStdString()});
}

// The main window pointed at a stand-in registry. A version check that ends the program fails
// the test; tests of the check itself put their own end step.
inline std::unique_ptr<TForm_KSN_Vodav19> WindowOnRegistry(const registry_stub::RegistryStub& stub,
                                                           const QString& user,
                                                           const QString& password)
{
    auto form = std::make_unique<TForm_KSN_Vodav19>();
    form->SetRegistrySettings({QString::fromStdString(stub.BaseAddress()), user, password});
    form->SetProcessEnd([] { QFAIL("the version check ended the program"); });
    return form;
}

// "METHOD target" of every request the stand-in received, in order.
inline std::vector<std::string> RequestTargets(const registry_stub::RegistryStub& stub)
{
    std::vector<std::string> targets;
    for (const auto& request : stub.Requests())
        targets.push_back(request.method + " " + request.target);
    return targets;
}

// A document wrapped as the registry wraps its GET answers.
inline std::string WrappedAnswer(const std::string& document)
{
    return R"({"result":[[)" + document + "]]}";
}
