// The help and about window: one window over the board with two views, the help page with a link to
// the extended help, or the about page with a link to the maker's web page. The help page has two
// sides, how to play and the keys and mouse; a line at its foot turns it over.
#pragma once

#include <memory>

#include "toolkit/control.h"
#include "toolkit/form.h"

class helpabout : public platform::Form {
  public:
    helpabout();

    // Places the window over the board and shows it; each opening places it again.
    void Form_Load();
    void Label1_Click();
    void Label2_Click();
    void Label3_Click();
    void Label4_Click();
    void Form_Deactivate();

    // --- Controls, from back to front.
    platform::Label Label2; // over the web address of the about page
    platform::Image Image1; // the help page; in the help view it covers the about page and Label2
    platform::Label Label1; // over the close glyph, of either page
    platform::Label Label3; // over the extended-help line at the foot of the help page
    platform::Label Label4; // over the line that turns the help page over
    platform::PictureRef HowToPlay;
    platform::PictureRef KeysAndMouse;
};

extern std::unique_ptr<helpabout> HelpAboutForm;

// Shows the help view (true) or the about view (false): opens the window, or brings the open one to
// the front in the view asked for.
void ShowHelpAbout(bool helpView);
