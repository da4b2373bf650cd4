#pragma once
// For tests: an application without GUI whose product settings are
// Ostaline's, hooked in as OstaApp hooks them.

#include <string>

#include "framework/app/hcAppBase.h"
#include "ostaline/app/settings/OstaAppSettings.h"

class ProductApp : public hcAppBase {
public:
    ProductApp() : hcAppBase("Ostaline") {}
    void LoadAppSettings() override { product.Load(*this); }
    void SaveAppSettings() override { product.Save(*this); }
    std::string GetReportTemplateName() override { return "ostareport.mrt"; }
    OstaAppSettings product;
};
