// Start-up: the data module and every window, created once in their order, and freed at the end.
#include "Startup.h"

#include "Unit1.h"
#include "Unit11.h"
#include "Unit23.h"
#include "db/Unit6.h"
#include "reports/Unit15.h"
#include "reports/Unit16.h"
#include "reports/Unit17.h"
#include "reports/Unit18.h"
#include "reports/Unit20.h"
#include "reports/Unit21.h"
#include "reports/Unit36.h"
#include "reports/Unit37.h"
#include "reference/Unit10.h"
#include "reference/Unit2.h"
#include "reference/Unit22.h"
#include "reference/Unit26.h"
#include "reference/Unit29.h"
#include "reference/Unit34.h"
#include "reference/Unit35.h"
#include "reference/Unit3.h"
#include "reference/Unit4.h"
#include "reference/Unit5.h"
#include "reference/Unit7.h"
#include "reference/Unit8.h"
#include "reference/Unit9.h"
#include "timesheets/Unit19.h"
#include "timesheets/Unit24.h"
#include "timesheets/Unit30.h"
#include "timesheets/Unit31.h"
#include "timesheets/Unit25.h"
#include "timesheets/Unit27.h"
#include "timesheets/Unit32.h"
#include "timesheets/Unit38.h"
#include "charts/Unit33.h"

namespace {

// Creates a window into its global pointer, hidden until its opener shows it.
template <class T>
void create(T*& global)
{
    global = new T();
    global->hide();
}

// Creates a report form (a report definition with its query; never shown itself).
template <class T>
void createReport(T*& global)
{
    global = new T();
}

template <class T>
void destroy(T*& global)
{
    delete global;
    global = nullptr;
}

} // namespace

bool CreateApplicationWindows(const QStringList& arguments)
{
    new TForm1(arguments); // sets Form1, creates DataModule6 and the login window Form23
    if (!Form1->Started()) return false;
    // The remaining windows in their creation order: TForm2, TForm3, TForm4, TForm5, TForm7, TForm8,
    // TForm9, TForm10, TForm11, TForm18, TForm19, TForm21, TForm15, TForm16, TForm17, TForm20,
    // TForm22, TForm24, TForm25, TForm26, TForm27, TForm29, TForm31, TForm30, then the later
    // TForm32, TForm33, TForm34 to TForm38. Each window is added at its place when it is built.
    create(Form2);
    create(Form3);
    create(Form4);
    create(Form5);
    create(Form7);
    create(Form8);
    create(Form9);
    create(Form10);
    create(Form11);
    create(Form18);
    create(Form19);
    createReport(Form21);
    createReport(Form15);
    createReport(Form16);
    createReport(Form17);
    createReport(Form20);
    create(Form22);
    create(Form24);
    create(Form25);
    create(Form26);
    create(Form27);
    create(Form29);
    create(Form31);
    create(Form30);
    create(Form32);
    create(Form33);
    create(Form34);
    create(Form35);
    create(Form36);
    create(Form37);
    create(Form38);
    return true;
}

void DestroyApplicationWindows()
{
    // Windows first (they hold datasets of the data module), the data module last.
    destroy(Form38);
    destroy(Form37);
    destroy(Form36);
    destroy(Form35);
    destroy(Form34);
    delete Form33;
    Form33 = nullptr;
    delete Form32;
    Form32 = nullptr;
    delete Form30;
    Form30 = nullptr;
    delete Form31;
    Form31 = nullptr;
    delete Form29;
    Form29 = nullptr;
    delete Form27;
    Form27 = nullptr;
    delete Form26;
    Form26 = nullptr;
    delete Form25;
    Form25 = nullptr;
    delete Form24;
    Form24 = nullptr;
    delete Form22;
    Form22 = nullptr;
    destroy(Form20);
    destroy(Form17);
    destroy(Form16);
    destroy(Form15);
    destroy(Form21);
    delete Form19;
    Form19 = nullptr;
    delete Form18;
    Form18 = nullptr;
    delete Form11;
    Form11 = nullptr;
    delete Form10;
    Form10 = nullptr;
    delete Form9;
    Form9 = nullptr;
    delete Form8;
    Form8 = nullptr;
    delete Form7;
    Form7 = nullptr;
    delete Form5;
    Form5 = nullptr;
    delete Form4;
    Form4 = nullptr;
    delete Form3;
    Form3 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Form23;
    Form23 = nullptr;
    delete Form1;
    Form1 = nullptr;
    delete DataModule6;
    DataModule6 = nullptr;
}
