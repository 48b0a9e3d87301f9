#include "workbook/karnaugh/layout.h"
