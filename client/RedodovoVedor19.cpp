#include "forms/uVodav19.h"
#include "platform/QtTranslations.h"
#include "platform/RegistrySettings.h"
#include "platform/TApplication.h"

#include <QLocale>
#include <QSettings>

#include <memory>

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    InstallQtTranslations(app, QLocale());

    auto form = std::make_unique<TForm_KSN_Vodav19>();
    Form_KSN_Vodav19 = form.get();
    {
        // Address and user from the user's settings file, the password from the credential store.
        const std::unique_ptr<QSettings> settings = OpenUserSettings();
        KeychainCredentialSource credentials;
        form->SetRegistrySettings(ReadRegistrySettings(*settings, credentials));
    }
    form->show();
    app.exec();

    Form_KSN_Vodav19 = nullptr;
    return 0;
}
