// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// A UI Automation client in a process of its own, as NVDA and Narrator
// are: it finds the decoder's window and prints the name and control type
// of every element below it (the table's cells among them), says which
// control patterns it gets, and where it gets the Value and Invoke
// patterns types the beacon line and presses Decode through them. Each
// step is printed before it is taken, so a hang shows where it stops.
// Usage: uia_client.exe <window title>
#include <initguid.h>
#include <windows.h>
#include <ole2.h>
#include <uiautomation.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Element {
    std::wstring name;
    CONTROLTYPEID type = 0;
    IUIAutomationElement* element = nullptr;
};

void step(const char* what)
{
    std::printf("step: %s\n", what);
    std::fflush(stdout);
}

int fail(const char* what, HRESULT hr = S_OK)
{
    std::printf("FAIL: %s (0x%08lx)\n", what, static_cast<unsigned long>(hr));
    return 1;
}

std::wstring name_of(IUIAutomationElement* element)
{
    BSTR name = nullptr;
    std::wstring text;
    if (SUCCEEDED(element->get_CurrentName(&name)) && name)
        text.assign(name, SysStringLen(name));
    SysFreeString(name);
    return text;
}

// A control pattern: asked for as its interface, or as IUnknown and then
// queried, which is the way some clients and Wine's client library take.
template <typename Pattern>
Pattern* pattern_of(IUIAutomationElement* element, PATTERNID id, REFIID iid)
{
    Pattern* pattern = nullptr;
    if (SUCCEEDED(element->GetCurrentPatternAs(id, iid, reinterpret_cast<void**>(&pattern))) &&
        pattern)
        return pattern;
    IUnknown* unknown = nullptr;
    if (SUCCEEDED(element->GetCurrentPattern(id, &unknown)) && unknown) {
        unknown->QueryInterface(iid, reinterpret_cast<void**>(&pattern));
        unknown->Release();
    }
    return pattern;
}

std::string narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return fail("usage: uia_client.exe <window title>");
    const wchar_t* title = argv[1];
    step("CoInitializeEx");
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return fail("CoInitializeEx");

    step("create the UI Automation client");
    IUIAutomation* automation = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IUIAutomation, reinterpret_cast<void**>(&automation));
    if (FAILED(hr) || !automation)
        return fail("CoCreateInstance(CUIAutomation)", hr);

    step("FindWindow");
    HWND window = nullptr;
    for (int i = 0; i < 100 && !window; ++i) {
        window = FindWindowW(nullptr, title);
        if (!window)
            Sleep(100);
    }
    if (!window)
        return fail("no window with that title");

    step("ElementFromHandle");
    IUIAutomationElement* root = nullptr;
    hr = automation->ElementFromHandle(window, &root);
    if (FAILED(hr) || !root)
        return fail("ElementFromHandle", hr);
    std::printf("window: %s\n", narrow(name_of(root)).c_str());

    step("FindAll below the window");
    IUIAutomationCondition* everything = nullptr;
    automation->CreateTrueCondition(&everything);
    IUIAutomationElementArray* found = nullptr;
    hr = root->FindAll(TreeScope_Descendants, everything, &found);
    if (FAILED(hr) || !found)
        return fail("FindAll", hr);
    int count = 0;
    found->get_Length(&count);
    std::vector<Element> elements;
    for (int i = 0; i < count; ++i) {
        Element e;
        found->GetElement(i, &e.element);
        if (!e.element)
            continue;
        e.name = name_of(e.element);
        e.element->get_CurrentControlType(&e.type);
        elements.push_back(e);
        if (!e.name.empty())
            std::printf("element: %d %s\n", static_cast<int>(e.type), narrow(e.name).c_str());
    }
    const auto find = [&](CONTROLTYPEID type, const wchar_t* name) -> IUIAutomationElement* {
        for (const Element& e : elements)
            if (e.type == type && e.name == name)
                return e.element;
        return nullptr;
    };
    IUIAutomationElement* table = find(UIA_TableControlTypeId, L"Decoded telemetry");
    if (!table)
        return fail("no table named 'Decoded telemetry'");
    // The control patterns a screen reader acts and reads through.
    IUIAutomationElement* field = find(UIA_EditControlTypeId, L"Enter HEX Value:");
    IUIAutomationElement* decode = find(UIA_ButtonControlTypeId, L"Decode");
    if (!field || !decode)
        return fail("no field named 'Enter HEX Value:' or no button named 'Decode'");
    step("control patterns");
    auto* value = pattern_of<IUIAutomationValuePattern>(field, UIA_ValuePatternId,
                                                        IID_IUIAutomationValuePattern);
    auto* invoke = pattern_of<IUIAutomationInvokePattern>(decode, UIA_InvokePatternId,
                                                          IID_IUIAutomationInvokePattern);
    auto* grid = pattern_of<IUIAutomationGridPattern>(table, UIA_GridPatternId,
                                                      IID_IUIAutomationGridPattern);
    std::printf("patterns: Value %s, Invoke %s, Grid %s\n", value ? "yes" : "no",
                invoke ? "yes" : "no", grid ? "yes" : "no");
    if (value && invoke) {
        step("Value pattern: type the beacon line; Invoke pattern: press Decode");
        BSTR line = SysAllocString(L"KORIVA QZ2KVA QZ2KVB C87D80594AB5A3E6");
        hr = value->SetValue(line);
        SysFreeString(line);
        if (FAILED(hr) || FAILED(hr = invoke->Invoke()))
            return fail("SetValue or Invoke", hr);
        std::printf("decoded through the patterns\n");
    }
    return 0;
}
