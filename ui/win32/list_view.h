#pragma once

#include "control_of.h"

#include <functional>
#include <string>
#include <vector>

namespace Trelvo_counter2::win32 {

// A list view in report mode (SysListView32) whose rows stay the window
// code's: the control asks for a row's texts as it shows them
// (LVS_OWNERDATA), so a long list costs nothing until it is scrolled to, and
// LVM_GETITEMTEXT from another program reads what a person sees.
class ListView final : public ControlOf<forms::ListView> {
public:
    ListView(ControlHost& host, int id);

    void SetTabStop(bool stop) override { SetTabStopStyle(stop); }
    void SetColumns(const std::vector<Column>& columns) override;
    void SetRows(std::vector<std::vector<std::string>> rows) override;
    void Announce(const std::string& message) override;
    void AddRowMenuItem(const std::string& text, std::function<void(std::size_t row)> choose,
        std::function<bool(std::size_t row)> enabled) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    void ApplyDpi() override;

protected:
    WindowKind Kind() const override;
    void OnWindowCreated() override;
    void SetShownText(const std::wstring&) override { }

private:
    void InsertColumns();
    void SelectFirstRow();
    int FocusedRow() const;
    // The row menu of `row` at `at` (screen).
    void ShowRowMenu(int row, POINT at);
    bool OnKeyDown(WORD key);

    struct RowMenuItem {
        std::wstring text;
        std::function<void(std::size_t)> choose;
        std::function<bool(std::size_t)> enabled;
    };
    std::vector<RowMenuItem> rowMenu_;

    std::vector<Column> columns_;
    std::vector<std::vector<std::wstring>> rows_;
};

} // namespace Trelvo_counter2::win32
