// The top-ten window: its layout, showing a table with a pending record placed in it, the name entry
// and its width rule, stepping through the tables, reset, and the two ways the window goes away.
#include "scoring/top_ten_window.h"

#include <string>

#include "audio/sound_cues.h"
#include "game/dialog_closing.h"
#include "game/error_report.h"
#include "game/game_state.h"
#include "game/window_layout.h"
#include "platform/app.h"
#include "platform/error.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/picture.h"

std::unique_ptr<Form2> TopTenForm;

namespace {

using platform::Rect;

constexpr platform::Color kBackColour = platform::Rgb(0xFF, 0xE0, 0xC0);
constexpr platform::Color kColumnInk = platform::Rgb(0x00, 0x00, 0x40);
constexpr int kRowStep = 19; // pixels from one entry's line to the next
// A name whose measured width has reached this takes no more characters; one more may still land
// past it, which the 222-pixel name column holds.
constexpr int kNameWidthLimit = 203;
using platform::key::kBackspace;
using platform::key::kEnter;
using platform::key::kTab;
constexpr int kBlank = ' ';

// Blanks around a name are no part of it: a player still hammering the drop key as the game ends
// must not store a row of them.
std::string WithoutOuterBlanks(const std::string& name) {
    auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

void StyleColumn(platform::Label& column, const std::shared_ptr<const platform::Font>& font) {
    column.TextFont = font;
    column.ForeColor = kColumnInk;
    column.Transparent = true;
    column.TextAlign = platform::Alignment::Center;
    column.LineSpacing = kRowStep;
}

// A name picture, held by a hidden image that the shown lines borrow it from.
void HoldPicture(platform::Image& holder, const std::string& file) {
    auto picture = platform::LoadPicture(file);
    holder.SetBounds(Rect{0, 0, picture->Width(), picture->Height()});
    holder.SetPicture(std::move(picture));
    holder.SetVisible(false);
}

// The shown line takes the size of the picture it borrows, so its click area is the words.
void ShowPictureOf(platform::Image& line, const platform::Image& holder) {
    const auto& picture = holder.Picture();
    line.SetBounds(Rect{line.Bounds().x, line.Bounds().y, picture->Width(), picture->Height()});
    line.SetPicture(picture);
    line.SetVisible(true);
}

// A missing or short table is no failure: the default table shows. Anything else, such as the topten
// folder removed under the running program, leaves the window nothing sensible to show.
TopTenTable ReadTableOrEnd(const std::string& scoreFilePath, int gameType) {
    try {
        return ReadTopTenTable(scoreFilePath, gameType);
    } catch (const platform::GameError& error) {
        ErrorReport(error);
        platform::EndProgram(1);
    }
}

} // namespace

Form2::Form2()
    : Form("Form2", layout::Form2::Form.w, layout::Form2::Form.h), Label3(*this, Rect{16, 44, 49, 200}),
      Label2(*this, Rect{67, 44, 222, 200}), Label4(*this, Rect{291, 44, 86, 200}),
      Player(*this, Rect{71, 44, 213, 21}), Label5(*this, Rect{}), Label6(*this, layout::Form2::Label6),
      Label1(*this, layout::Form2::Label1), Image1(*this, layout::Form2::Image1),
      Image2(*this, layout::Form2::Image2), Image3(*this, layout::Form2::Image3), Image10(*this, Rect{}),
      Image11(*this, Rect{}), Image12(*this, Rect{}), Image20(*this, Rect{}), Image21(*this, Rect{}),
      Image22(*this, Rect{}), Image30(*this, Rect{}), Image31(*this, Rect{}), Image32(*this, Rect{}),
      Image33(*this, Rect{}) {
    Caption = "Top Ten";
    ShowInTaskbar = false;
    Image().FillAll(kBackColour);
    Image().DrawPicture(*platform::LoadPicture("topten.jpg"), 0, 0);

    auto columnFont = std::make_shared<const platform::Font>("Liberation Serif", "Bold", 17);
    for (platform::Label* column : {&Label3, &Label2, &Label4}) StyleColumn(*column, columnFont);
    Label5.TextFont = columnFont;
    Label5.AutoSize = true;
    Label5.SetVisible(false);

    Player.TextFont = std::make_shared<const platform::Font>("Liberation Sans", "Bold", 11);
    Player.BackColor = platform::Rgb(0xC0, 0xC0, 0xC0);
    Player.ForeColor = platform::Rgb(0x40, 0x40, 0x40);
    Player.TextAlign = platform::Alignment::Center;
    Player.SetVisible(false);

    Label6.Transparent = true;
    Label1.Transparent = true;
    for (platform::Image* line : {&Image1, &Image2, &Image3}) line->HandPointer = true;

    HoldPicture(Image10, "gametype0.png");
    HoldPicture(Image11, "gametype1.png");
    HoldPicture(Image12, "gametype2.png");
    HoldPicture(Image20, "figureset0.png");
    HoldPicture(Image21, "figureset1.png");
    HoldPicture(Image22, "figureset2.png");
    HoldPicture(Image30, "colours3.png");
    HoldPicture(Image31, "colours4.png");
    HoldPicture(Image32, "colours5.png");
    HoldPicture(Image33, "colours6.png");

    OnKeyPress = [this](int& character) { Form_KeyPress(character); };
    OnDeactivate = [this] { Form_Deactivate(); };
    OnKeyDown = [this](int keyCode, int shift) { DialogKeyDown(*this, keyCode, shift); };
    Player.OnChange = [this] { Player_Change(); };
    Image1.OnClick = [this] { Image1_Click(); };
    Image2.OnClick = [this] { Image2_Click(); };
    Image3.OnClick = [this] { Image3_Click(); };
    Label6.OnClick = [this] { Label6_Click(); };
    Label1.OnClick = [this] { Label1_Click(); };
}

// The same place as the Settings window, over the main window's board.
void Form2::Form_Load() {
    ShowOver(*MainForm, 271, 124);
    ShownGameType = GameTypeSetting;
    ShownFigureSet = FigureSetSetting;
    ShownExtraColors = ExtraColorsSetting;
    SelectTable();
}

// The puzzle's tables have no figure set and the falling-only tables no colour count: those lines
// stay empty.
void Form2::SelectTable() {
    Image2.SetVisible(false);
    Image3.SetVisible(false);
    const platform::Image* gameTypes[] = {&Image10, &Image11, &Image12};
    ShowPictureOf(Image1, *gameTypes[ShownGameType]);
    if (ShownGameType != 1) {
        const platform::Image* colours[] = {&Image30, &Image31, &Image32, &Image33};
        ShowPictureOf(Image3, *colours[ShownExtraColors]);
    }
    if (ShownGameType != 2) {
        const platform::Image* figureSets[] = {&Image20, &Image21, &Image22};
        ShowPictureOf(Image2, *figureSets[ShownFigureSet]);
    }
    ScoreFilePath = ScoreFileName(ShownGameType, ShownFigureSet, ShownExtraColors);
    LoadTable();
}

// The table's own game type decides which score is better, whatever game is running.
void Form2::LoadTable() {
    Player.SetVisible(false);
    ClearColumns();
    Label5.SetCaption("");
    Entries = ReadTableOrEnd(ScoreFilePath, ShownGameType);
    if (!NewRecordPending) {
        ShowRows();
        return;
    }
    NewEntryIndex = PlaceNewScore(Entries, ShownGameType, Score, Player.Text());
    ShowRows();
    if (NewEntryIndex == 1) RecordSound();
    Rect box = Player.Bounds();
    box.y = 25 + kRowStep * NewEntryIndex; // on the new entry's line of the name column
    Player.SetBounds(box);
    Player.SetVisible(true);
}

void Form2::AppendTableRow(int rank) {
    const TopTenEntry& entry = Entries[rank - 1];
    Label3.SetCaption(Label3.Caption() + std::to_string(rank) + "\r");
    Label2.SetCaption(Label2.Caption() + entry.Name + "\r");
    Label4.SetCaption(Label4.Caption() + std::to_string(entry.Score) + "\r");
}

// Keys reach the window before the name box. The width test uses the name as it was before this
// key, so Backspace always works and Enter stores whatever the box holds, an empty name included.
// Blanks before the first other character are not typed.
void Form2::Form_KeyPress(int& character) {
    if (!Player.Visible()) return;
    character = SanitiseNameCharacter(character);
    if (character == kEnter) {
        StoreEntry();
        return;
    }
    if (character == kTab || (character == kBlank && WithoutOuterBlanks(Player.Text()).empty())) {
        character = 0;
        return;
    }
    if (Label5.Bounds().w >= kNameWidthLimit && character != kBackspace) character = 0;
}

void Form2::Player_Change() {
    Label5.SetCaption(Player.Text());
}

// The record goes into the table as it is on disk at this moment, which another copy of the game may
// have changed since the window showed it. A table that cannot be written stays as it was on disk;
// the name box stays open so that Enter can try again, and the game goes on.
void Form2::StoreEntry() {
    TopTenEntry record{WithoutOuterBlanks(Player.Text()), Entries[NewEntryIndex - 1].Score};
    ClearColumns();
    try {
        NewEntryIndex = StoreNewRecord(ScoreFilePath, ShownGameType, record, Entries);
    } catch (const platform::GameError& error) {
        ShowRows();
        ErrorReport(error);
        return;
    }
    TenthPlaceScore = Entries[9].Score;
    ShowRows();
    Player.SetVisible(false);
}

void Form2::StepTo(int& shown, int kinds) {
    shown = (shown + 1) % kinds;
    NewRecordPending = false;
    SelectTable();
}

void Form2::Image1_Click() {
    StepTo(ShownGameType, 3);
}

void Form2::Image2_Click() {
    StepTo(ShownFigureSet, 3);
}

void Form2::Image3_Click() {
    StepTo(ShownExtraColors, 4);
}

// The default table that now shows is not written: the file comes back with the next record or the
// next new game of its kind.
void Form2::Label6_Click() {
    try {
        if (!DeleteTopTenTable(ScoreFilePath)) return;
    } catch (const platform::GameError& error) {
        ErrorReport(error);
        return;
    }
    NewRecordPending = false;
    LoadTable();
}

// Closed with its close mark, the window leaves the main window the resumption of a game it paused.
void Form2::Label1_Click() {
    CloseDialog(*this, TopTenForm, DialogClosing::ByCloseMark);
}

// Closed by losing the focus, the window leaves a paused game paused. A record waiting for its name is
// not given up that way, since the player did not refuse it (another program may have taken the
// keyboard as the game ended): it is stored with the name typed so far, as Enter stores it. Only a
// record that cannot be stored keeps the window, with its name box, for Enter to try again.
void Form2::Form_Deactivate() {
    if (Player.Visible()) {
        StoreEntry();
        if (Player.Visible()) return;
    }
    CloseDialog(*this, TopTenForm, DialogClosing::ByLosingFocus);
}

void Form2::ClearColumns() {
    for (platform::Label* column : {&Label3, &Label2, &Label4}) column->SetCaption("");
}

void Form2::ShowRows() {
    for (int rank = 1; rank <= 10; ++rank) AppendTableRow(rank);
}

// A window already open keeps its state; only a record that arrives meanwhile makes it load anew,
// from the running game's kind, so that the score lands in the table it was played for.
void ShowTopTenWindow() {
    if (TopTenForm) {
        if (NewRecordPending)
            TopTenForm->Form_Load();
        else
            TopTenForm->ShowOver(*MainForm, 271, 124);
        return;
    }
    TopTenForm = CreateWindowOrEnd<Form2>();
    TopTenForm->Form_Load();
}
