// The program's menu font: empty until the main window's creation fills it
// with the system's menu font; the task tabs measure their toolbar texts
// with it.
#pragma once
#include <afxwin.h>

CFont& ProgramMenuFont();
