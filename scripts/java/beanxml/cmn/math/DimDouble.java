package cmn.math;
public class DimDouble {
    private double width;
    public double getWidth() { return width; }
    public void setWidth(double v) { width = v; }
    private double height;
    public double getHeight() { return height; }
    public void setHeight(double v) { height = v; }
}
