// The splash window, shown while the main window loads. Becoming active, it makes sure the folder
// for the top-ten tables exists.
#pragma once

#include <memory>

#include "toolkit/form.h"

class frmSplash : public platform::Form {
  public:
    frmSplash();
    void Form_Activate();
};

extern std::unique_ptr<frmSplash> SplashForm;
