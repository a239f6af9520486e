d = #2020-01-02#
e = #1/2/2020 10:30:00 AM#
f = #January 2, 2020#
g = #10:30# + #2 Jan 20# - #12 PM#
Const k = #Dec-31-1999 11:59 pm#
If d < e And f = CDate("2020-1-2") Then x = Year(g) & Month(k)
Select Case d
Case #1/1/2019# To #12/31/2019#: y = 1
Case Else: y = #13/1/2020#
End Select
