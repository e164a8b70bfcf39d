// Win32 backend: surfaces (DIB sections), their clip, text and icons.

#include "platform/dc.h"

#include "platform/win32/native.h"
#include "platform/wnd.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

std::uint32_t Word(COLORREF color) {
    return CDC::DeviceRows::Word(color);
}

// A rectangle in window pixels as device pixels, cut to `clip`.
RECT DeviceRect(const CRect& rect, double scale, const RECT& clip) {
    RECT device{ToDevicePixels(rect.left, scale), ToDevicePixels(rect.top, scale),
                ToDevicePixels(rect.right, scale), ToDevicePixels(rect.bottom, scale)};
    RECT cut{};
    if (!IntersectRect(&cut, &device, &clip)) {
        return {};
    }
    return cut;
}

// The window pixel that device pixel `device` belongs to: the window pixels
// that lie, even in part, on device pixels [a, b) are
// [WindowPixelAt(a), WindowPixelsFor(b)).
int WindowPixelAt(int device, double scale) {
    int pixel = static_cast<int>(std::floor(device / scale)) - 1;
    while (ToDevicePixels(pixel + 1, scale) <= device) {
        ++pixel;
    }
    return pixel;
}

} // namespace

int WindowPixelsFor(int device, double scale) {
    int pixel = static_cast<int>(std::ceil(device / scale)) + 1;
    while (ToDevicePixels(pixel - 1, scale) >= device) {
        --pixel;
    }
    return pixel;
}

CBitmap::Native::~Native() {
    if (bitmap != nullptr) {
        ::DeleteObject(bitmap);
    }
}

bool CBitmap::Native::Create(int deviceWidth, int deviceHeight, double deviceScale) {
    if (deviceWidth <= 0 || deviceHeight <= 0 || !(deviceScale > 0.0)) {
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = deviceWidth;
    info.bmiHeader.biHeight = -deviceHeight; // top down, as every context writes rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP made = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (made == nullptr) {
        return false;
    }
    if (bitmap != nullptr) {
        ::DeleteObject(bitmap);
    }
    bitmap = made;
    bits = static_cast<std::uint32_t*>(pixels);
    width = deviceWidth;
    height = deviceHeight;
    scale = deviceScale;
    return true;
}

CBitmap::CBitmap() : m_native(std::make_unique<Native>()) {}
CBitmap::~CBitmap() = default;

bool CBitmap::IsNull() const {
    return m_native->bitmap == nullptr;
}

int CBitmap::Width() const {
    return static_cast<int>(std::lround(m_native->width / m_native->scale));
}

int CBitmap::Height() const {
    return static_cast<int>(std::lround(m_native->height / m_native->scale));
}

BOOL CBitmap::LoadBitmap(int id) {
    const PictureResource picture = LoadPictureResource(id);
    if (picture.words == nullptr ||
        !m_native->Create(picture.width, picture.height, picture.scale)) {
        return FALSE;
    }
    std::memcpy(m_native->bits, picture.words,
                static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) *
                    sizeof(std::uint32_t));
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height, COLORREF fill, double scale) {
    if (!(scale > 0.0) ||
        !m_native->Create(ToDevicePixels(width, scale), ToDevicePixels(height, scale), scale)) {
        return FALSE;
    }
    std::fill_n(m_native->bits, static_cast<std::size_t>(m_native->width) * m_native->height,
                Word(fill));
    return TRUE;
}

CBrush::Native::~Native() {
    if (brush != nullptr) {
        ::DeleteObject(brush);
    }
}

CBrush::CBrush() : m_native(std::make_unique<Native>()) {}
CBrush::~CBrush() = default;

bool CBrush::IsNull() const {
    return m_native->brush == nullptr;
}

BOOL CBrush::DeleteObject() {
    if (m_native->brush == nullptr) {
        return FALSE;
    }
    ::DeleteObject(m_native->brush);
    m_native->brush = nullptr;
    return TRUE;
}

BOOL CBrush::CreatePatternBrush(const CBitmap* bitmap) {
    if (bitmap == nullptr || bitmap->IsNull() || m_native->brush != nullptr) {
        return FALSE;
    }
    // Windows keeps its own copy of the picture in the brush.
    m_native->brush = ::CreatePatternBrush(bitmap->GetNative().bitmap);
    return m_native->brush != nullptr;
}

CDC::Native::~Native() {
    Detach();
}

void CDC::Native::AttachBits(std::uint32_t* surfaceBits, int surfaceWidth, int surfaceHeight,
                             double surfaceScale, const RECT& deviceClip, HBITMAP bitmap) {
    Detach();
    RECT whole{0, 0, surfaceWidth, surfaceHeight};
    RECT cut{};
    IntersectRect(&cut, &whole, &deviceClip);
    bits = surfaceBits;
    width = surfaceWidth;
    height = surfaceHeight;
    scale = surfaceScale;
    clip = cut;
    surfaceBitmap = bitmap;
    self->m_bits = nullptr;
    self->m_stride = static_cast<std::ptrdiff_t>(surfaceWidth) * 4;
    self->m_ratio = surfaceScale;
    self->m_deviceClip = {cut.left, cut.top, cut.right, cut.bottom};
    // Window pixels that lie, even in part, under the clip.
    self->m_clip = {WindowPixelAt(cut.left, surfaceScale), WindowPixelAt(cut.top, surfaceScale),
                    WindowPixelsFor(cut.right, surfaceScale),
                    WindowPixelsFor(cut.bottom, surfaceScale)};
}

void CDC::Native::AttachHandle(HDC handle) {
    Detach();
    dc = handle;
    ownsDc = false;
}

void CDC::Native::Detach() {
    if (dc != nullptr && ownsDc) {
        if (previousFont != nullptr) {
            ::SelectObject(dc, previousFont);
        }
        if (previousBitmap != nullptr) {
            ::SelectObject(dc, previousBitmap);
        }
        ::DeleteDC(dc);
    }
    dc = nullptr;
    ownsDc = false;
    previousFont = nullptr;
    previousBitmap = nullptr;
    bits = nullptr;
    surfaceBitmap = nullptr;
    width = height = 0;
    clip = {};
    self->m_bits = nullptr;
    self->m_clip = {};
    self->m_deviceClip = {};
}

HDC CDC::Native::Handle() {
    if (dc == nullptr && surfaceBitmap != nullptr) {
        dc = ::CreateCompatibleDC(nullptr);
        ownsDc = true;
        previousBitmap = ::SelectObject(dc, surfaceBitmap);
        previousFont = ::SelectObject(dc, ContextFontHandle());
        HRGN region = CreateRectRgnIndirect(&clip);
        SelectClipRgn(dc, region);
        ::DeleteObject(region);
    }
    return dc;
}

CDC::CDC() : m_native(std::make_unique<Native>(this)) {}

CDC::~CDC() = default;

bool CDC::HasSurface() const {
    return m_native->bits != nullptr;
}

unsigned char* CDC::MakeWritable() {
    GdiFlush(); // text Windows drew must be in the pixels before ours
    return reinterpret_cast<unsigned char*>(m_native->bits);
}

void CDC::AttachSurface(CBitmap* bitmap) {
    if (bitmap != nullptr && !bitmap->IsNull()) {
        CBitmap::Native& picture = bitmap->GetNative();
        m_native->AttachBits(picture.bits, picture.width, picture.height, picture.scale,
                             RECT{0, 0, picture.width, picture.height}, picture.bitmap);
    } else {
        m_native->Detach();
    }
}

bool CDC::HoldsWords() const {
    return true; // every surface is a 32-bit DIB section
}

std::vector<CRect> CDC::DeviceClipParts() const {
    const RECT& clip = m_native->clip;
    return {CRect{clip.left, clip.top, clip.right, clip.bottom}};
}

CDC::SourceWords CDC::ReadableWords() const {
    return {m_native->bits, m_native->width, m_native->width, m_native->height};
}

void CDC::FinishToolkitDrawing() const {
    GdiFlush(); // text Windows drew must be in the pixels before ours
}

// Every surface is words, found at any scale as ToDevicePixels finds them:
// the words are always written.
void CDC::FillByToolkit(const CRect&, COLORREF) {}

BOOL CDC::StretchByToolkit(int, int, int, int, CDC*, int, int, int, int, DWORD) {
    return FALSE;
}

BOOL CDC::RectVisible(const CRect& rect) const {
    if (!HasSurface() || rect.Width() <= 0 || rect.Height() <= 0) {
        return FALSE;
    }
    const RECT area = DeviceRect(rect, m_native->scale, m_native->clip);
    return !IsRectEmpty(&area);
}

CSize CDC::GetTextExtent(const CString& text) {
    // Whole window pixels that hold it.
    const SIZE size = TextSize(ContextFontHandle(), ToWide(text));
    return {WindowPixelsFor(size.cx, ScreenScale()), WindowPixelsFor(size.cy, ScreenScale())};
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
    HDC dc = HasSurface() ? m_native->Handle() : nullptr;
    if (dc == nullptr) {
        return FALSE;
    }
    const std::wstring wide = ToWide(text);
    ::SetBkMode(dc, m_bkMode);
    ::SetBkColor(dc, m_bkColor);
    ::SetTextColor(dc, RGB(0, 0, 0)); // no text color is ever set
    const double scale = m_native->scale;
    const int left = ToDevicePixels(x, scale);
    const int top = ToDevicePixels(y, scale);
    const BOOL drawn = ::TextOutW(dc, left, top, wide.c_str(), static_cast<int>(wide.size()));
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    m_native->MakeOpaque({left, top, left + size.cx, top + size.cy});
    return drawn;
}

void CDC::Native::DrawDialogText(const std::wstring& text, const CRect& place) {
    HDC handle = bits != nullptr ? Handle() : nullptr;
    if (handle == nullptr) {
        return;
    }
    RECT device{ToDevicePixels(place.left, scale), ToDevicePixels(place.top, scale),
                ToDevicePixels(place.right, scale), ToDevicePixels(place.bottom, scale)};
    const RECT cell = device;
    HGDIOBJ font = ::SelectObject(handle, DialogFontHandle());
    const int mode = ::SetBkMode(handle, TRANSPARENT);
    ::SetTextColor(handle, RGB(0, 0, 0));
    DrawTextW(handle, text.c_str(), static_cast<int>(text.size()), &device,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SetBkMode(handle, mode);
    ::SelectObject(handle, font);
    MakeOpaque(cell);
}

void CDC::Native::MakeOpaque(const RECT& cell) {
    GdiFlush();
    RECT area{};
    if (IntersectRect(&area, &cell, &clip)) {
        for (LONG row = area.top; row < area.bottom; ++row) {
            std::uint32_t* word = bits + row * width;
            for (LONG column = area.left; column < area.right; ++column) {
                word[column] |= 0xFF000000u;
            }
        }
    }
}

BOOL CDC::DrawIcon(int x, int y, const HICON& icon) {
    HDC dc = HasSurface() ? m_native->Handle() : nullptr;
    if (dc == nullptr || icon == nullptr) {
        return FALSE;
    }
    const double scale = m_native->scale;
    const int size = ToDevicePixels(GetSystemMetrics(SM_CXICON), scale);
    return ::DrawIconEx(dc, ToDevicePixels(x, scale), ToDevicePixels(y, scale), icon, size, size, 0,
                        nullptr, DI_NORMAL);
}

CPaintDC::CPaintDC(CWnd* window) {
    CWnd::Native& painted = window->GetNative();
    if (!painted.EnsureBackBuffer()) {
        return;
    }
    const RECT whole{0, 0, painted.back.width, painted.back.height};
    GetNative().AttachBits(painted.back.bits, painted.back.width, painted.back.height,
                           ScreenScale(), painted.painting ? painted.paintRect : whole,
                           painted.back.bitmap);
}

CPaintDC::~CPaintDC() = default;
