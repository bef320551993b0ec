// The top-ten window Form2: one of the top-ten tables in three columns, the name box for a new record,
// stepping through the other tables, resetting the shown one, and closing.
#pragma once

#include <memory>

#include "scoring/top_ten_files.h"
#include "toolkit/control.h"
#include "toolkit/form.h"
#include "toolkit/text_box.h"

class Form2 : public platform::Form {
  public:
    Form2();

    // Placed over the main window, it shows the table of the kind the settings choose.
    void Form_Load();
    void SelectTable();
    void LoadTable();
    void AppendTableRow(int rank);

    // Key preview of the name box, and the box's change.
    void Form_KeyPress(int& character);
    void Player_Change();
    // Each steps to the next game type, figure set or colour count and drops an unconfirmed record.
    void Image1_Click();
    void Image2_Click();
    void Image3_Click();
    void Label6_Click();
    void Label1_Click();
    void Form_Deactivate();

    int ShownGameType = 0;
    int ShownFigureSet = 0;
    int ShownExtraColors = 0;
    TopTenTable Entries; // rank 1 first
    int NewEntryIndex = 0;

    // --- Controls, from back to front.
    platform::Label Label3;   // rank column
    platform::Label Label2;   // name column
    platform::Label Label4;   // score column
    platform::TextBox Player; // the name box of a new record, over its row in the name column
    platform::Label Label5;   // hidden: measures the name in the name column's font
    platform::Label Label6;   // reset
    platform::Label Label1;   // close mark
    platform::Image Image1;   // shown game type
    platform::Image Image2;   // shown figure set
    platform::Image Image3;   // shown colour count
    // Hidden sources of the name pictures Image1..3 show: game types 0..2, figure sets 0..2, and 3 to
    // 6 colours.
    platform::Image Image10, Image11, Image12;
    platform::Image Image20, Image21, Image22;
    platform::Image Image30, Image31, Image32, Image33;

  private:
    void StoreEntry();
    void StepTo(int& shown, int kinds);
    void ClearColumns();
    void ShowRows();
};

// The one top-ten window while it is open.
extern std::unique_ptr<Form2> TopTenForm;

// Opens the top-ten window, for viewing or, while NewRecordPending is set, for entering the record.
// An open window comes to the front instead; with a record pending it loads anew to place it.
void ShowTopTenWindow();
