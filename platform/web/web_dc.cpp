// The browser backend's pictures, brushes and contexts: every surface is
// 32-bit words in the program's memory, so the layer's own fills and copies
// (dc.cpp) draw everything but text, which the page's canvas lays out and
// this file blends in.
// What it still does differently from the desktop backends, and why:
//   - text is the browser's rendering of the font, blended into the words:
//     glyph pixels differ from the desktop's, their places do not;
//   - no icon is drawn in a window: a page is never minimised.
#include "platform/dc.h"

#include "platform/web/native.h"
#include "platform/wnd.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

EM_JS(double, js_text_width, (const char* font, const char* text),
      { return Module.wf.textWidth(UTF8ToString(font), UTF8ToString(text)); });
EM_JS(double, js_line_height, (const char* font),
      { return Module.wf.lineHeight(UTF8ToString(font)); });
EM_JS(void, js_text_out,
      (void* words, int stride, int sw, int sh, int l, int t, int r, int b, int x, int y,
       double ratio, const char* text, int opaque, unsigned bk),
      {
          Module.wf.textOut(words, stride, sw, sh, l, t, r, b, x, y, ratio, UTF8ToString(text),
                            opaque, bk);
      });

// A context's own text font, as the desktop's: bold, 12 pixels.
constexpr const char* kContextFont = "bold 12px 'DejaVu Sans', 'Segoe UI', Roboto, sans-serif";

} // namespace

CBitmap::CBitmap() : m_native(std::make_unique<Native>()) {}
CBitmap::~CBitmap() = default;

bool CBitmap::IsNull() const {
    return m_native->picture.words.empty();
}

int CBitmap::Width() const {
    return static_cast<int>(std::lround(m_native->picture.width / m_native->picture.scale));
}

int CBitmap::Height() const {
    return static_cast<int>(std::lround(m_native->picture.height / m_native->picture.scale));
}

BOOL CBitmap::LoadBitmap(int id) {
    const PictureResource picture = LoadPictureResource(id);
    if (picture.words == nullptr ||
        !m_native->picture.Create(picture.width, picture.height, picture.scale)) {
        return FALSE;
    }
    std::memcpy(m_native->picture.words.data(), picture.words,
                m_native->picture.words.size() * sizeof(std::uint32_t));
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height, COLORREF fill, double scale) {
    if (!(scale > 0.0) || !m_native->picture.Create(ToDevicePixels(width, scale),
                                                    ToDevicePixels(height, scale), scale)) {
        return FALSE;
    }
    std::fill(m_native->picture.words.begin(), m_native->picture.words.end(),
              CDC::DeviceRows::Word(fill));
    return TRUE;
}

CBrush::CBrush() : m_native(std::make_unique<Native>()) {}
CBrush::~CBrush() = default;

bool CBrush::IsNull() const {
    return m_native->pattern.words.empty();
}

BOOL CBrush::DeleteObject() {
    if (IsNull()) {
        return FALSE;
    }
    m_native->pattern = {};
    return TRUE;
}

BOOL CBrush::CreatePatternBrush(const CBitmap* bitmap) {
    if (bitmap == nullptr || bitmap->IsNull()) {
        return FALSE;
    }
    m_native->pattern = bitmap->GetNative().picture; // its own copy
    return TRUE;
}

CDC::CDC() : m_native(std::make_unique<Native>(this)) {}

CDC::~CDC() {
    m_native->Detach();
}

void CDC::Native::Attach(WordPicture* target, const CRect& clip) {
    Detach();
    if (target == nullptr || target->words.empty()) {
        return;
    }
    surface = target;
    self->m_ratio = target->scale;
    self->m_stride = static_cast<std::ptrdiff_t>(target->width) * 4;
    const int logicalWidth = static_cast<int>(std::ceil(target->width / target->scale));
    const int logicalHeight = static_cast<int>(std::ceil(target->height / target->scale));
    self->m_clip = {std::max(0, clip.left), std::max(0, clip.top),
                    std::min(logicalWidth, clip.right), std::min(logicalHeight, clip.bottom)};
    self->m_deviceClip = {
        std::max(0, ToDevicePixels(self->m_clip.left, self->m_ratio)),
        std::max(0, ToDevicePixels(self->m_clip.top, self->m_ratio)),
        std::min(target->width, ToDevicePixels(self->m_clip.right, self->m_ratio)),
        std::min(target->height, ToDevicePixels(self->m_clip.bottom, self->m_ratio))};
}

void CDC::Native::Detach() {
    surface = nullptr;
    self->m_bits = nullptr;
    self->m_clip = {};
    self->m_deviceClip = {};
}

void CDC::AttachSurface(CBitmap* bitmap) {
    if (bitmap != nullptr) {
        WordPicture& picture = bitmap->GetNative().picture;
        m_native->Attach(&picture, {0, 0, bitmap->Width(), bitmap->Height()});
        // A picture is all its own: the clip is its device pixels whole.
        m_deviceClip = {0, 0, picture.width, picture.height};
    } else {
        m_native->Detach();
    }
}

bool CDC::HasSurface() const {
    return m_native->surface != nullptr;
}

unsigned char* CDC::MakeWritable() {
    return reinterpret_cast<unsigned char*>(m_native->surface->words.data());
}

bool CDC::HoldsWords() const {
    return true;
}

std::vector<CRect> CDC::DeviceClipParts() const {
    return {m_deviceClip};
}

CDC::SourceWords CDC::ReadableWords() const {
    const WordPicture& picture = *m_native->surface;
    return {picture.words.data(), picture.width, picture.width, picture.height};
}

void CDC::FinishToolkitDrawing() const {}

void CDC::FillByToolkit(const CRect&, COLORREF) {
    // Never called: every surface holds words.
}

BOOL CDC::StretchByToolkit(int, int, int, int, CDC*, int, int, int, int, DWORD) {
    return FALSE; // never called: every surface holds words
}

BOOL CDC::RectVisible(const CRect& rect) const {
    return HasSurface() && rect.left < m_clip.right && rect.right > m_clip.left &&
           rect.top < m_clip.bottom && rect.bottom > m_clip.top && rect.Width() > 0 &&
           rect.Height() > 0;
}

CSize CDC::GetTextExtent(const CString& text) {
    return {static_cast<int>(std::lround(js_text_width(kContextFont, text.c_str()))),
            static_cast<int>(std::lround(js_line_height(kContextFont)))};
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
    if (!HasSurface()) {
        return FALSE;
    }
    const WordPicture& s = *m_native->surface;
    js_text_out(WritableBits(), s.width, s.width, s.height, m_deviceClip.left, m_deviceClip.top,
                m_deviceClip.right, m_deviceClip.bottom, ToDevicePixels(x, m_ratio),
                ToDevicePixels(y, m_ratio), m_ratio, text.c_str(), m_bkMode == OPAQUE ? 1 : 0,
                DeviceRows::Word(m_bkColor));
    return TRUE;
}

BOOL CDC::DrawIcon(int, int, const HICON&) {
    return FALSE;
}

CPaintDC::CPaintDC(CWnd* window) {
    CWnd::Native& painted = window->GetNative();
    GetNative().Attach(&painted.back, painted.paintRect);
}

CPaintDC::~CPaintDC() = default;
