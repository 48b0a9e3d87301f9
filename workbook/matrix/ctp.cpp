#include "workbook/matrix/ctp.h"
