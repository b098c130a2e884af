/*
 * One notifier per process, created on first use and shared by every window.
 */
#include "domain/CatalogNotices.h"

TCatalogNotices &TCatalogNotices::Instance()
{
    static TCatalogNotices notices;
    return notices;
}
