#include "workbook/matrix/mp.h"
