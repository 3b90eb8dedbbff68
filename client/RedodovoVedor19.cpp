#include "forms/uVodav19.h"
#include "registry/RegistrySettings.h"
#include "widgets/QtTranslations.h"
#include "widgets/TApplication.h"

#include <QLocale>

#include <memory>

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    InstallQtTranslations(app, QLocale());

    auto form = std::make_unique<TForm_KSN_Vodav19>();
    Form_KSN_Vodav19 = form.get();
    // Address and user from the user's settings file; the password from the credential store
    // when the first exchange needs it.
    form->SetRegistrySettings(
        ReadRegistrySettings(UserSettingsPath(), std::make_shared<KeychainCredentialSource>()));
    form->show();
    app.exec();

    Form_KSN_Vodav19 = nullptr;
    return 0;
}
