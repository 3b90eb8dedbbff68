#include "forms/uVodav19.h"
#include "platform/TApplication.h"

#include <memory>

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);

    auto form = std::make_unique<TForm_KSN_Vodav19>();
    Form_KSN_Vodav19 = form.get();
    form->show();
    app.exec();

    Form_KSN_Vodav19 = nullptr;
    return 0;
}
